// Hierarchical keys by the public BIP32 rules: the master key of a seed, hardened
// and normal children, derivation paths and the "xpub" serialisation. A key made
// from an xpub holds no private key and derives normal children only, which agree
// with those derived from the phrase.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keykit/byte_codec.h"

namespace keykit {

constexpr std::uint32_t kHardened = 0x80000000u;

// "m/44'/60'/0'/0/0" (absolute, from the master) or "0/1" (relative); a child
// number with ' or h is hardened. Nothing for any other text.
struct DerivationPath {
  bool absolute = false;
  std::vector<std::uint32_t> indexes;
  static std::optional<DerivationPath> parse(std::string_view text);
};

class ExtendedKey {
 public:
  static std::optional<ExtendedKey> fromSeed(std::span<const std::uint8_t> seed);
  static std::optional<ExtendedKey> fromXpub(std::string_view text);
  ExtendedKey(const ExtendedKey& other) = default;
  ExtendedKey& operator=(const ExtendedKey& other) = default;
  ~ExtendedKey();

  std::optional<ExtendedKey> child(std::uint32_t index) const;
  // Follows the path's indexes from this key (an absolute path is meant for a master key).
  std::optional<ExtendedKey> derive(const DerivationPath& path) const;
  std::optional<ExtendedKey> derive(std::string_view path) const;

  bool hasPrivateKey() const { return !m_privateKey.empty(); }
  const Bytes& privateKey() const { return m_privateKey; }
  const Bytes& compressedPublicKey() const { return m_publicKey; }
  Bytes publicKey() const;  // 65 bytes, uncompressed
  const std::array<std::uint8_t, 32>& chainCode() const { return m_chainCode; }
  std::uint8_t depth() const { return m_depth; }
  std::uint32_t childNumber() const { return m_childNumber; }
  std::string xpub() const;

 private:
  ExtendedKey() = default;

  Bytes m_privateKey;  // 32 bytes, or empty for a public-only key
  Bytes m_publicKey;   // 33 bytes, compressed
  std::array<std::uint8_t, 32> m_chainCode{};
  std::uint8_t m_depth = 0;
  std::uint32_t m_parentFingerprint = 0;
  std::uint32_t m_childNumber = 0;
};

}  // namespace keykit
