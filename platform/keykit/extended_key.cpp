/*
 * Builds a key from a seed or an xpub text and walks from it to its descendants. fromSeed and
 * child both cut one 64-byte HMAC-SHA512 digest in two: the left half gives key material, the
 * right half the new chain code. Both derive overloads come down to one child call per index. The
 * public key is stored compressed because child, fingerprint and xpub need that form; publicKey()
 * expands it on request.
 */
#include "platform/keykit/extended_key.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/ripemd.h>
#include <openssl/sha.h>

#include <algorithm>
#include <charconv>

#include "platform/common/secret_memory.h"
#include "platform/keykit/curve.h"

namespace keykit {
namespace {

constexpr std::array<std::uint8_t, 4> kXpubVersion = {0x04, 0x88, 0xB2, 0x1E};

std::array<std::uint8_t, 64> hmacSha512(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
  std::array<std::uint8_t, 64> out{};
  unsigned int size = 0;
  HMAC(EVP_sha512(), key.data(), static_cast<int>(key.size()), data.data(), data.size(), out.data(), &size);
  return out;
}

void putBe32(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Each byte is widened to unsigned before its shift; a promoted signed int could not hold a top
// byte of 0x80 or more after << 24.
std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The first four bytes of RIPEMD160(SHA256(compressed public key)).
std::uint32_t fingerprint(const Bytes& compressedKey) {
  std::uint8_t sha[SHA256_DIGEST_LENGTH], ripe[20];
  SHA256(compressedKey.data(), compressedKey.size(), sha);
  unsigned int size = 0;
  EVP_Digest(sha, sizeof sha, ripe, &size, EVP_ripemd160(), nullptr);
  return be32(ripe);
}

}  // namespace

// For example "m/44'/0" gives absolute = true and indexes {0x8000002C, 0}; "44'/0" gives the same
// indexes as a relative path.
std::optional<DerivationPath> DerivationPath::parse(std::string_view text) {
  DerivationPath path;
  if (text == "m") {
    path.absolute = true;
    return path;
  }
  if (text.starts_with("m/")) {
    path.absolute = true;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  while (true) {
    const std::size_t slash = text.find('/');
    std::string_view part = text.substr(0, slash);
    bool hardened = false;
    if (!part.empty() && (part.back() == '\'' || part.back() == 'h')) {
      hardened = true;
      part.remove_suffix(1);
    }
    std::uint32_t index = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), index);
    // The end check refuses trailing characters such as "4x"; an empty part means "0//1" or a
    // closing slash. Numbers from 2^31 up are refused because the top bit is the hardened mark.
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || index >= kHardened)
      return std::nullopt;
    path.indexes.push_back(hardened ? index | kHardened : index);
    if (slash == std::string_view::npos) break;
    text.remove_prefix(slash + 1);
  }
  return path;
}

// Each copy owns its key bytes and wipes them here. The declared copy operations and destructor
// suppress implicit moves, so std::move on an ExtendedKey copies it.
ExtendedKey::~ExtendedKey() { platform::wipeSecret(m_privateKey); }

std::optional<ExtendedKey> ExtendedKey::fromSeed(std::span<const std::uint8_t> seed) {
  constexpr std::string_view kSalt = "Bitcoin seed";
  auto digest = hmacSha512(std::span(reinterpret_cast<const std::uint8_t*>(kSalt.data()), kSalt.size()), seed);
  ExtendedKey key;
  key.m_privateKey.assign(digest.begin(), digest.begin() + 32);
  std::copy(digest.begin() + 32, digest.end(), key.m_chainCode.begin());
  platform::wipeSecret(digest);
  // Also the range check: a left half that is no valid private key yields no point, and so no
  // master key.
  auto pub = publicKeyOf(key.m_privateKey, true);
  if (!pub) return std::nullopt;
  key.m_publicKey = std::move(*pub);
  return key;
}

std::optional<ExtendedKey> ExtendedKey::fromXpub(std::string_view text) {
  // 82 bytes (the key and its check) take at most 112 base58 digits; a longer text
  // is refused before the decoding, whose work grows with the square of the length.
  if (text.size() > 112) return std::nullopt;
  const auto data = fromBase58Check(text);
  if (!data || data->size() != 78 || !std::equal(kXpubVersion.begin(), kXpubVersion.end(), data->begin()))
    return std::nullopt;
  ExtendedKey key;
  // Record layout: version 0..3, depth 4, parent fingerprint 5..8, child number 9..12, chain code
  // 13..44, compressed point 45..77.
  key.m_depth = (*data)[4];
  key.m_parentFingerprint = be32(data->data() + 5);
  key.m_childNumber = be32(data->data() + 9);
  std::copy(data->begin() + 13, data->begin() + 45, key.m_chainCode.begin());
  auto point = reserialise(std::span(data->data() + 45, 33), true);
  if (!point || (*data)[45] == 0x04) return std::nullopt;
  key.m_publicKey = std::move(*point);
  return key;
}

std::optional<ExtendedKey> ExtendedKey::child(std::uint32_t index) const {
  Bytes data;
  // The exact size in both cases, 1 + 32 + 4 or 33 + 4, so no reallocation leaves a stray copy of
  // a private key behind.
  data.reserve(37);
  // A hardened child hashes the private key, so a public-only key cannot have one; a normal child
  // hashes the public key, which both kinds hold.
  if (index & kHardened) {
    if (!hasPrivateKey()) return std::nullopt;
    data.push_back(0);
    data.insert(data.end(), m_privateKey.begin(), m_privateKey.end());
  } else {
    data.insert(data.end(), m_publicKey.begin(), m_publicKey.end());
  }
  putBe32(data, index);
  auto digest = hmacSha512(m_chainCode, data);
  platform::wipeSecret(data);
  // A view into digest, which must stay intact until the key addition below is done.
  const std::span<const std::uint8_t> tweak(digest.data(), 32);

  ExtendedKey out;
  std::copy(digest.begin() + 32, digest.end(), out.m_chainCode.begin());
  out.m_depth = static_cast<std::uint8_t>(m_depth + 1);
  out.m_parentFingerprint = fingerprint(m_publicKey);
  out.m_childNumber = index;
  // Both branches reach the same public key, since (k + t)·G = k·G + t·G.
  if (hasPrivateKey()) {
    auto key = addToPrivateKey(m_privateKey, tweak);
    if (!key) return std::nullopt;
    out.m_privateKey = std::move(*key);
    auto pub = publicKeyOf(out.m_privateKey, true);
    if (!pub) return std::nullopt;
    out.m_publicKey = std::move(*pub);
  } else {
    auto pub = addToPublicKey(m_publicKey, tweak);
    if (!pub) return std::nullopt;
    out.m_publicKey = std::move(*pub);
  }
  platform::wipeSecret(digest);
  return out;
}

std::optional<ExtendedKey> ExtendedKey::derive(const DerivationPath& path) const {
  std::optional<ExtendedKey> key = *this;
  for (const std::uint32_t index : path.indexes) {
    key = key->child(index);
    if (!key) return std::nullopt;
  }
  return key;
}

std::optional<ExtendedKey> ExtendedKey::derive(std::string_view path) const {
  const auto parsed = DerivationPath::parse(path);
  if (!parsed) return std::nullopt;
  return derive(*parsed);
}

Bytes ExtendedKey::publicKey() const { return reserialise(m_publicKey, false).value_or(Bytes()); }

// Writes the fields in the order fromXpub reads them, 78 bytes before the check; a private key is
// left out even when held.
std::string ExtendedKey::xpub() const {
  Bytes data(kXpubVersion.begin(), kXpubVersion.end());
  data.push_back(m_depth);
  putBe32(data, m_parentFingerprint);
  putBe32(data, m_childNumber);
  data.insert(data.end(), m_chainCode.begin(), m_chainCode.end());
  data.insert(data.end(), m_publicKey.begin(), m_publicKey.end());
  return base58Check(data);
}

}  // namespace keykit
