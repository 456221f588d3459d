/*
 * Signs digests and recovers signers through libsecp256k1, converting between its opaque signature
 * type and separate r, s and recovery id. Both directions go through the library's 64-byte compact
 * form, r first and then s. recoverAddress builds on recoverPublicKey and passes its failure on.
 * hasLowS is a separate check that recovery does not make, so callers that need it must ask for
 * it.
 */
#include "platform/keykit/signature.h"

#include <secp256k1.h>
#include <secp256k1_recovery.h>

#include <algorithm>

#include "platform/keykit/key_texts.h"

namespace keykit {
namespace {

const secp256k1_context* context() {
  // Created on first use, which C++ makes thread-safe, and kept until the process ends.
  static secp256k1_context* shared = secp256k1_context_create(SECP256K1_CONTEXT_SIGN | SECP256K1_CONTEXT_VERIFY);
  return shared;
}

// Half the curve order, rounded down.
constexpr std::array<std::uint8_t, 32> kHalfOrder{0x7f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                                  0xff, 0xff, 0xff, 0xff, 0xff, 0x5d, 0x57, 0x6e, 0x73, 0x57, 0xa4,
                                                  0x50, 0x1d, 0xdf, 0xe9, 0x2f, 0x46, 0x68, 0x1b, 0x20, 0xa0};

}  // namespace

std::optional<RecoverableSignature> signDigest(std::span<const std::uint8_t> privateKey,
                                               std::span<const std::uint8_t> digest) {
  if (privateKey.size() != 32 || digest.size() != 32) return std::nullopt;
  secp256k1_ecdsa_recoverable_signature signature;
  // The library's default nonces are RFC 6979's, so a digest signs the same each time.
  if (secp256k1_ecdsa_sign_recoverable(context(), &signature, digest.data(), privateKey.data(), nullptr, nullptr) != 1)
    return std::nullopt;
  // The compact form leaves out the recovery id, which the library hands back separately.
  std::array<std::uint8_t, 64> compact{};
  RecoverableSignature out;
  secp256k1_ecdsa_recoverable_signature_serialize_compact(context(), compact.data(), &out.recoveryId, &signature);
  std::copy_n(compact.begin(), 32, out.r.begin());
  std::copy_n(compact.begin() + 32, 32, out.s.begin());
  return out;
}

std::optional<Bytes> recoverPublicKey(std::span<const std::uint8_t> digest, const RecoverableSignature& signature) {
  // The library also accepts ids 2 and 3, so its own check would not enforce this narrower range.
  if (digest.size() != 32 || signature.recoveryId < 0 || signature.recoveryId > 1) return std::nullopt;
  std::array<std::uint8_t, 64> compact{};
  std::copy(signature.r.begin(), signature.r.end(), compact.begin());
  std::copy(signature.s.begin(), signature.s.end(), compact.begin() + 32);
  secp256k1_ecdsa_recoverable_signature parsed;
  // Parsing fails when r or s is not below the curve order.
  if (secp256k1_ecdsa_recoverable_signature_parse_compact(context(), &parsed, compact.data(), signature.recoveryId) != 1)
    return std::nullopt;
  secp256k1_pubkey key;
  if (secp256k1_ecdsa_recover(context(), &key, &parsed, digest.data()) != 1) return std::nullopt;
  Bytes point(65);
  // In and out: the room available, then the length written. An uncompressed point is 0x04
  // followed by two 32-byte coordinates.
  std::size_t size = point.size();
  secp256k1_ec_pubkey_serialize(context(), point.data(), &size, &key, SECP256K1_EC_UNCOMPRESSED);
  return point;
}

std::optional<std::string> recoverAddress(std::span<const std::uint8_t> digest, const RecoverableSignature& signature) {
  const auto point = recoverPublicKey(digest, signature);
  if (!point) return std::nullopt;
  return addressOf(*point);
}

bool hasLowS(const RecoverableSignature& signature) {
  // Both numbers are big-endian and 32 bytes long, so byte order is numeric order. An s equal to
  // the half order passes.
  return !std::lexicographical_compare(kHalfOrder.begin(), kHalfOrder.end(), signature.s.begin(), signature.s.end());
}

}  // namespace keykit
