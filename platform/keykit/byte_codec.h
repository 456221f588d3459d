// Byte texts of the key kit: lower-case hex, base58 (the bitcoin alphabet) and
// base58check. Decoders answer nothing for a text that is not of their form.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace keykit {

using Bytes = std::vector<std::uint8_t>;

std::string toHex(std::span<const std::uint8_t> bytes);
// Hex digits of either case, an even number of them, no prefix.
std::optional<Bytes> fromHex(std::string_view text);
// "0x" followed by hex digits.
std::optional<Bytes> fromPrefixedHex(std::string_view text);

std::string base58(std::span<const std::uint8_t> bytes);
std::optional<Bytes> fromBase58(std::string_view text);
// The payload followed by the first four bytes of its double SHA-256.
std::string base58Check(std::span<const std::uint8_t> payload);
std::optional<Bytes> fromBase58Check(std::string_view text);

}  // namespace keykit
