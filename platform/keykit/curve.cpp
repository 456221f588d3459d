#include "platform/keykit/curve.h"

#include <secp256k1.h>

#include "platform/common/secret_memory.h"

namespace keykit {
namespace {

const secp256k1_context* context() {
  static secp256k1_context* shared = [] {
    secp256k1_context* c = secp256k1_context_create(SECP256K1_CONTEXT_SIGN | SECP256K1_CONTEXT_VERIFY);
    return c;
  }();
  return shared;
}

Bytes serialise(const secp256k1_pubkey& key, bool compressed) {
  Bytes out(compressed ? 33 : 65);
  std::size_t size = out.size();
  secp256k1_ec_pubkey_serialize(context(), out.data(), &size, &key,
                                compressed ? SECP256K1_EC_COMPRESSED : SECP256K1_EC_UNCOMPRESSED);
  return out;
}

// A point in SEC form: 02/03 ‖ X or 04 ‖ X ‖ Y. libsecp256k1 also takes the
// "hybrid" 06/07 ‖ X ‖ Y form, which no key text of ours is; refusing it keeps one
// text per key, so a key read back writes the text it was read from.
bool parsePoint(std::span<const std::uint8_t> point, secp256k1_pubkey& key) {
  const bool sec = (point.size() == 33 && (point[0] == 0x02 || point[0] == 0x03)) ||
                   (point.size() == 65 && point[0] == 0x04);
  return sec && secp256k1_ec_pubkey_parse(context(), &key, point.data(), point.size()) == 1;
}

}  // namespace

bool isPrivateKey(std::span<const std::uint8_t> key) {
  return key.size() == 32 && secp256k1_ec_seckey_verify(context(), key.data()) == 1;
}

std::optional<Bytes> publicKeyOf(std::span<const std::uint8_t> privateKey, bool compressed) {
  secp256k1_pubkey key;
  if (!isPrivateKey(privateKey) || !secp256k1_ec_pubkey_create(context(), &key, privateKey.data())) return std::nullopt;
  return serialise(key, compressed);
}

std::optional<Bytes> reserialise(std::span<const std::uint8_t> point, bool compressed) {
  secp256k1_pubkey key;
  if (!parsePoint(point, key)) return std::nullopt;
  return serialise(key, compressed);
}

std::optional<Bytes> addToPrivateKey(std::span<const std::uint8_t> key, std::span<const std::uint8_t> tweak) {
  if (!isPrivateKey(key) || tweak.size() != 32) return std::nullopt;
  Bytes out(key.begin(), key.end());
  if (!secp256k1_ec_seckey_tweak_add(context(), out.data(), tweak.data())) {
    platform::wipeSecret(out);
    return std::nullopt;
  }
  return out;
}

std::optional<Bytes> addToPublicKey(std::span<const std::uint8_t> point, std::span<const std::uint8_t> tweak) {
  secp256k1_pubkey key;
  if (tweak.size() != 32 || !parsePoint(point, key) || !secp256k1_ec_pubkey_tweak_add(context(), &key, tweak.data()))
    return std::nullopt;
  return serialise(key, true);
}

}  // namespace keykit
