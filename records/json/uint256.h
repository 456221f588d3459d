// The unsigned 256-bit integer of token ids, balances and prices.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>

using UInt256 = boost::multiprecision::uint256_t;
