// Keccak-256 with the original padding (not SHA3-256), the hash of addresses, key
// UIDs, message ids and the tagged identity hashes.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace keykit {

using Digest = std::array<std::uint8_t, 32>;

Digest keccak256(std::span<const std::uint8_t> data);
Digest keccak256(std::string_view text);
// The hash of the parts one after the other, as if concatenated.
Digest keccak256(std::initializer_list<std::span<const std::uint8_t>> parts);
// H(tag ‖ data) for an ASCII tag.
Digest tagged(std::string_view tag, std::span<const std::uint8_t> data);

}  // namespace keykit
