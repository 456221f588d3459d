#include "platform/backend/local/transfer_signing.h"

#include <secp256k1.h>
#include <secp256k1_recovery.h>

#include <array>

#include "platform/keykit/key_texts.h"

namespace local_backend::transfer_signing {

namespace {

const secp256k1_context* context() {
  static secp256k1_context* shared = secp256k1_context_create(SECP256K1_CONTEXT_SIGN | SECP256K1_CONTEXT_VERIFY);
  return shared;
}

std::string withoutPrefix(const std::string& text) {
  return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') ? text.substr(2) : text;
}

}  // namespace

std::optional<std::string> sign(const keykit::Bytes& privateKey, const keykit::Bytes& hash) {
  if (privateKey.size() != 32 || hash.size() != 32) return std::nullopt;
  secp256k1_ecdsa_recoverable_signature signature;
  // RFC 6979 nonces (the library's default), so a hash signs the same each time.
  if (secp256k1_ecdsa_sign_recoverable(context(), &signature, hash.data(), privateKey.data(), nullptr, nullptr) != 1)
    return std::nullopt;
  std::array<std::uint8_t, 65> compact{};
  int recoveryId = 0;
  secp256k1_ecdsa_recoverable_signature_serialize_compact(context(), compact.data(), &recoveryId, &signature);
  compact[64] = static_cast<std::uint8_t>(recoveryId);
  return "0x" + keykit::toHex(compact);
}

std::optional<std::string> recoverAddress(const keykit::Bytes& hash, const std::string& r, const std::string& s,
                                          const std::string& v) {
  if (hash.size() != 32) return std::nullopt;
  const auto rs = keykit::fromHex(withoutPrefix(r) + withoutPrefix(s));
  const auto vByte = keykit::fromHex(withoutPrefix(v));
  if (!rs || rs->size() != 64 || !vByte || vByte->size() != 1) return std::nullopt;
  int recoveryId = (*vByte)[0];
  if (recoveryId >= 27) recoveryId -= 27;
  if (recoveryId < 0 || recoveryId > 1) return std::nullopt;
  secp256k1_ecdsa_recoverable_signature signature;
  if (secp256k1_ecdsa_recoverable_signature_parse_compact(context(), &signature, rs->data(), recoveryId) != 1)
    return std::nullopt;
  secp256k1_pubkey key;
  if (secp256k1_ecdsa_recover(context(), &key, &signature, hash.data()) != 1) return std::nullopt;
  std::array<std::uint8_t, 65> point{};
  std::size_t size = point.size();
  secp256k1_ec_pubkey_serialize(context(), point.data(), &size, &key, SECP256K1_EC_UNCOMPRESSED);
  return keykit::addressOf(point);
}

}  // namespace local_backend::transfer_signing
