// The keys of one keypair: the master key of a recovery phrase (with the accounts
// derived from it under derivation paths) or a single imported private key.
// Derivation remembers the keys along each path, so sibling paths share work.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/secret_memory.h"
#include "platform/keykit/extended_key.h"

namespace keykit {

// The fixed paths of a profile.
inline constexpr std::string_view kChatPath = "m/43'/60'/1581'/0'/0";
inline constexpr std::string_view kEncryptionPath = "m/43'/60'/1581'/1'/0";
inline constexpr std::string_view kEip1581Path = "m/43'/60'/1581'";
inline constexpr std::string_view kWalletRootPath = "m/44'/60'/0'/0";
inline constexpr std::string_view kDefaultWalletPath = "m/44'/60'/0'/0/0";
inline constexpr std::string_view kCardXpubPath = "m/44'/60'/0'";

struct DerivedKey {
  Bytes privateKey;  // 32 bytes, empty when derived from a public key
  Bytes publicKey;   // 65 bytes
  std::string address;
  ~DerivedKey() { platform::wipeSecret(privateKey); }
};

class KeyRing {
 public:
  // Nothing for a phrase that is not a valid recovery phrase.
  static std::optional<KeyRing> fromPhrase(std::string_view phrase, std::string_view passphrase = {});
  // Nothing for bytes that are not a private key.
  static std::optional<KeyRing> fromPrivateKey(std::span<const std::uint8_t> key);
  KeyRing(KeyRing&&) = default;
  KeyRing& operator=(KeyRing&&) = default;
  ~KeyRing();

  const std::string& phrase() const { return m_phrase; }  // empty for an imported key
  const Bytes& seed() const { return m_seed; }           // the key itself for an imported key
  const Bytes& privateKey() const { return m_privateKey; }
  const Bytes& publicKey() const { return m_publicKey; }  // 65 bytes
  std::string address() const;
  std::string keyUid() const;

  // The key under an absolute path; nothing for an imported key or a bad path.
  std::optional<DerivedKey> derive(std::string_view path);
  std::optional<ExtendedKey> extendedKey(std::string_view path);

 private:
  KeyRing() = default;

  std::string m_phrase;
  Bytes m_seed;
  Bytes m_privateKey;
  Bytes m_publicKey;
  std::optional<ExtendedKey> m_master;
  std::map<std::vector<std::uint32_t>, ExtendedKey> m_derived;
};

// The account under a relative path below an extended public key ("0/3").
std::optional<DerivedKey> deriveFromXpub(const ExtendedKey& parent, std::string_view relativePath);
// The account under a path below an extended public key: relative ("0/1"), or
// absolute with the key's own depth of indexes in front ("m/44'/60'/0'/0/1" below
// the key at m/44'/60'/0'); nothing for a hardened step below the key.
std::optional<DerivedKey> deriveBelowXpub(const ExtendedKey& parent, std::string_view path);

}  // namespace keykit
