// Keccak-256 with Keccak's own padding (domain byte 0x01), which differs from SHA3-256.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

using Keccak256Digest = std::array<std::uint8_t, 32>;

Keccak256Digest keccak256(std::string_view bytes);

// What the backend expects in place of a password: "0x" and the 64 lower-case hex
// digits of the Keccak-256 digest of the password's bytes.
std::string hashPassword(std::string_view password);
