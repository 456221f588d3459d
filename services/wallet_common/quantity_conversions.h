// Hexadecimal quantities, the form in which wei amounts travel to the backend: "0x"
// and lower-case digits without leading zeroes ("0x0" for zero), at most 256 bits.
// Free of state; any thread.
#pragma once

#include <string>
#include <string_view>

#include "core/utils/uint256.h"

namespace wallet_common {

// Drops "0" characters from the front while more than one character remains:
// "0000" gives "0", "00a0" gives "a0", "" stays "".
std::string stripLeadingZeros(std::string_view digits);

// The canonical form of a "0x"/"0X" quantity. A ValueError, with nothing else in
// its message, for "expected a 0x-prefixed hex quantity with at least one digit",
// "invalid hex digit in quantity" and "hex quantity exceeds 256 bits".
std::string normalizedWeiHexValue(std::string_view text);

// The wei of a gwei amount: the product with 1e9 truncated toward zero (never
// rounded), as a canonical quantity. A negative, non-finite or too large product
// (2^63 wei or more) is a ValueError rather than a wrapped or undefined value.
std::string gweiToWeiHex(double gwei);

// A hexadecimal text, "0x"/"0X" skipped, digits of either case; the empty text and
// the prefix alone give 0. Another character is a ValueError naming it, and more
// than 256 bits a ValueError instead of a wrapped value.
UInt256 uint256FromHex(std::string_view text);

}  // namespace wallet_common
