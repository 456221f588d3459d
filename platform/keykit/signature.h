// Recoverable secp256k1 signatures of 32-byte digests, as Ethereum makes them: r, s
// and the recovery id (0 or 1), with RFC 6979 nonces and s in the lower half of the
// curve order, and the signer recovered from a digest and a signature.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "platform/keykit/byte_codec.h"

namespace keykit {

struct RecoverableSignature {
  std::array<std::uint8_t, 32> r{};
  std::array<std::uint8_t, 32> s{};
  int recoveryId = 0;
  bool operator==(const RecoverableSignature&) const = default;
};

// Nothing for a key or digest that is not 32 bytes, or a key the curve refuses.
std::optional<RecoverableSignature> signDigest(std::span<const std::uint8_t> privateKey,
                                               std::span<const std::uint8_t> digest);
// The 65-byte point that made the signature; nothing when it does not recover.
std::optional<Bytes> recoverPublicKey(std::span<const std::uint8_t> digest, const RecoverableSignature& signature);
// The signer's address in lower case; nothing when the signature does not recover.
std::optional<std::string> recoverAddress(std::span<const std::uint8_t> digest, const RecoverableSignature& signature);
// Whether s lies in the lower half of the curve order, as the chains require of a
// transaction's signature.
bool hasLowS(const RecoverableSignature& signature);

}  // namespace keykit
