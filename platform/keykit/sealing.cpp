/*
 * Derives a 32-byte key from a password and encrypts secrets under it with OpenSSL. seal and
 * unseal share one layout, nonce, then ciphertext, then tag, so a change to one must be made in
 * the other. Wrong key or damaged input comes back from unseal as nothing, while a failing library
 * call elsewhere throws.
 */
#include "platform/keykit/sealing.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

#include "platform/common/secret_memory.h"
#include "platform/keykit/keccak.h"

namespace keykit {
namespace {

// This is OpenSSL's default GCM nonce length, so neither direction sets a length on the context.
constexpr std::size_t kNonce = 12;
constexpr std::size_t kTag = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext() {
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) throw std::runtime_error("cipher unavailable");
  return context;
}

}  // namespace

Bytes randomBytes(std::size_t count) {
  Bytes out(count);
  // Throwing here keeps the zero-filled buffer from being used as if it were random.
  if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1) throw std::runtime_error("no random source");
  return out;
}

Bytes passwordKey(std::string_view password, std::span<const std::uint8_t> salt, std::uint32_t iterations) {
  Bytes key(32);
  // The password goes in with its length, so a zero byte inside it counts as part of it.
  if (iterations == 0 ||
      PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                        static_cast<int>(iterations), EVP_sha256(), static_cast<int>(key.size()), key.data()) != 1)
    throw std::runtime_error("key derivation failed");
  return key;
}

Bytes verifierOf(std::span<const std::uint8_t> passwordKey) {
  const Digest digest = tagged("vx/verify", passwordKey);
  return Bytes(digest.begin(), digest.end());
}

bool sameBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  // Only the contents are compared in constant time; differing lengths return at once.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

Bytes seal(std::span<const std::uint8_t> key, std::span<const std::uint8_t> plain) {
  if (key.size() != 32) throw std::invalid_argument("sealing key must be 32 bytes");
  // The nonce is drawn straight into the front of the output, and the resize keeps it there. 32
  // plain bytes give 12 + 32 + 16 = 60.
  Bytes out = randomBytes(kNonce);
  out.resize(kNonce + plain.size() + kTag);
  auto context = newContext();
  int written = 0, tail = 0;
  // GCM ciphertext is as long as its plaintext, which fixes the tag's place. The tag exists only
  // after the final call.
  if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), out.data()) != 1 ||
      EVP_EncryptUpdate(context.get(), out.data() + kNonce, &written, plain.data(), static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), out.data() + kNonce + written, &tail) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTag, out.data() + kNonce + plain.size()) != 1)
    throw std::runtime_error("sealing failed");
  return out;
}

std::optional<Bytes> unseal(std::span<const std::uint8_t> key, std::span<const std::uint8_t> sealed) {
  // The length check also keeps the subtraction below from wrapping. Exactly 28 bytes are a sealed
  // empty text.
  if (key.size() != 32 || sealed.size() < kNonce + kTag) return std::nullopt;
  const std::size_t size = sealed.size() - kNonce - kTag;
  Bytes plain(size);
  auto context = newContext();
  int written = 0, tail = 0;
  Bytes tag(sealed.end() - kTag, sealed.end());
  // The tag must be set before the final call, which is what checks it.
  const bool ok =
      EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), sealed.data()) == 1 &&
      EVP_DecryptUpdate(context.get(), plain.data(), &written, sealed.data() + kNonce, static_cast<int>(size)) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTag, tag.data()) == 1 &&
      EVP_DecryptFinal_ex(context.get(), plain.data() + written, &tail) == 1;
  // The update has already written decrypted bytes that failed authentication, so they are wiped
  // before returning.
  if (!ok) {
    platform::wipeSecret(plain);
    return std::nullopt;
  }
  return plain;
}

}  // namespace keykit
