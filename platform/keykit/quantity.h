// Unsigned integers of up to 256 bits as wallets write them in texts ("0x" hex or
// decimal digits) and as transactions and typed data carry them: big-endian bytes,
// either a 32-byte word or the shortest form with no leading zero byte.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/keykit/byte_codec.h"

namespace keykit {

using Word = std::array<std::uint8_t, 32>;

// "0x" and hex digits of either case ("0x" alone is zero), or decimal digits; leading
// zeros allowed. Nothing for any other text or a value of 2^256 or more.
std::optional<Word> parseUnsigned(std::string_view text);
// The bytes without their leading zero bytes (zero is no bytes at all).
Bytes shortest(std::span<const std::uint8_t> bigEndian);
// "0x" and hex digits without leading zeros, "0x0" for zero.
std::string quantityText(std::span<const std::uint8_t> bigEndian);
// The value of at most 8 big-endian bytes.
std::optional<std::uint64_t> toUint64(std::span<const std::uint8_t> bigEndian);
Bytes fromUint64(std::uint64_t value);  // shortest form

}  // namespace keykit
