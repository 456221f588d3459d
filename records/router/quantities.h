// The router's hexadecimal quantities and their texts, used by every router record.
#pragma once

#include <string>
#include <string_view>

#include "core/utils/uint256.h"

namespace records::router {

// An optional "0x"/"0X", then hex digits of either case, where every "_" and blank
// right after a digit is skipped ("1_000" is 0x1000); the empty text and "0x" alone
// give 0. Another character is a ValueError "[c] is not a hexadecimal character", and
// more than 64 significant digits a ValueError "value wider than 256 bits" rather than
// a wrapped value.
inline UInt256 uint256FromHex(std::string_view text) { return UInt256::fromSeparatedHex(text); }

// Decimal digits only, "0" for zero.
inline std::string uint256ToDecimalText(const UInt256& value) { return value.toDecimal(); }

// Lower-case hex digits without prefix or leading zeros, "0" for zero.
inline std::string uint256ToHex(const UInt256& value) { return value.toHex(); }

}  // namespace records::router
