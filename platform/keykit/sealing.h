// The sealing of a profile's secrets: a key K_p = PBKDF2-HMAC-SHA256(password text,
// salt, iterations), of which only the verifier H("vx/verify" ‖ K_p) is stored, and
// AES-256-GCM under K_p (a fresh 12-byte nonce before the ciphertext and its tag).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/keykit/byte_codec.h"

namespace keykit {

Bytes randomBytes(std::size_t count);
Bytes passwordKey(std::string_view password, std::span<const std::uint8_t> salt, std::uint32_t iterations);
Bytes verifierOf(std::span<const std::uint8_t> passwordKey);
// Constant-time comparison of equal-length byte strings.
bool sameBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

Bytes seal(std::span<const std::uint8_t> key, std::span<const std::uint8_t> plain);
// Nothing when the key is wrong or the sealed bytes were changed.
std::optional<Bytes> unseal(std::span<const std::uint8_t> key, std::span<const std::uint8_t> sealed);

}  // namespace keykit
