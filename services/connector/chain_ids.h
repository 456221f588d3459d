// The chains a dapp session is approved for, as the interface writes them: a JSON
// array of unsigned 64-bit chain ids, possibly empty, possibly with a trailing comma.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace connector {

// The ids in array order. Anything else (the empty text, null, a fraction, a sign, an
// exponent, a value above 2^64 - 1, text after the array) is a ValueError.
std::vector<std::uint64_t> readChainIds(std::string_view text);

}  // namespace connector
