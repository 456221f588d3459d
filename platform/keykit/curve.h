// secp256k1 through libsecp256k1: public keys of private keys, point forms and
// key tweaks for child derivation. One shared context, created once.
#pragma once

#include <optional>
#include <span>

#include "platform/keykit/byte_codec.h"

namespace keykit {

bool isPrivateKey(std::span<const std::uint8_t> key);
// The point of a 32-byte private key: 65 bytes uncompressed (04 ‖ X ‖ Y) or 33 compressed.
std::optional<Bytes> publicKeyOf(std::span<const std::uint8_t> privateKey, bool compressed = false);
// A point in either SEC form, checked to lie on the curve, in the form asked for.
std::optional<Bytes> reserialise(std::span<const std::uint8_t> point, bool compressed);
// (key + tweak) mod n, for a private key; nothing when the result is invalid.
std::optional<Bytes> addToPrivateKey(std::span<const std::uint8_t> key, std::span<const std::uint8_t> tweak);
// point + tweak·G, compressed; nothing when the result is invalid.
std::optional<Bytes> addToPublicKey(std::span<const std::uint8_t> point, std::span<const std::uint8_t> tweak);

}  // namespace keykit
