/*
 * Holds either a phrase's master key or one imported key, and turns paths into key, public key and
 * address. KeyRing::derive goes through extendedKey, which caches each step in m_derived; the two
 * xpub functions work from a parent key and cache nothing. An imported key has no m_master, and
 * that alone makes path derivation return nothing.
 */
#include "platform/keykit/key_ring.h"

#include "platform/common/secret_memory.h"
#include "platform/keykit/curve.h"
#include "platform/keykit/key_texts.h"
#include "platform/keykit/mnemonic.h"

namespace keykit {
namespace {

DerivedKey describe(const ExtendedKey& key) {
  DerivedKey out;
  out.privateKey = key.privateKey();
  out.publicKey = key.publicKey();
  out.address = addressOf(out.publicKey);
  return out;
}

}  // namespace

KeyRing::~KeyRing() {
  platform::wipeSecret(m_phrase);
  platform::wipeSecret(m_seed);
  platform::wipeSecret(m_privateKey);
}

std::optional<KeyRing> KeyRing::fromPhrase(std::string_view phrase, std::string_view passphrase) {
  auto normalised = normalisedPhrase(phrase);
  if (!normalised) return std::nullopt;
  KeyRing ring;
  ring.m_phrase = std::move(*normalised);
  // The seed is made from the normalised phrase, so extra blanks in the input do not change the
  // keys.
  ring.m_seed = seedFromPhrase(ring.m_phrase, passphrase);
  ring.m_master = ExtendedKey::fromSeed(ring.m_seed);
  if (!ring.m_master) return std::nullopt;
  ring.m_privateKey = ring.m_master->privateKey();
  ring.m_publicKey = ring.m_master->publicKey();
  return ring;
}

std::optional<KeyRing> KeyRing::fromPrivateKey(std::span<const std::uint8_t> key) {
  auto pub = publicKeyOf(key);
  if (!pub) return std::nullopt;
  KeyRing ring;
  ring.m_seed.assign(key.begin(), key.end());
  ring.m_privateKey.assign(key.begin(), key.end());
  ring.m_publicKey = std::move(*pub);
  return ring;
}

std::string KeyRing::address() const { return addressOf(m_publicKey); }
std::string KeyRing::keyUid() const { return keyUidOf(m_publicKey); }

// After "m/44'/60'/0'/0/0", a call for "m/44'/60'/0'/0/1" misses on all five indexes, finds the
// first four cached and takes a single child step. The path "m" has no indexes and returns the
// master key.
std::optional<ExtendedKey> KeyRing::extendedKey(std::string_view pathText) {
  const auto path = DerivationPath::parse(pathText);
  if (!m_master || !path || !path->absolute) return std::nullopt;
  // Start from the longest prefix already derived.
  std::vector<std::uint32_t> prefix = path->indexes;
  const ExtendedKey* start = &*m_master;
  std::size_t done = 0;
  while (!prefix.empty()) {
    if (auto it = m_derived.find(prefix); it != m_derived.end()) {
      start = &it->second;
      done = prefix.size();
      break;
    }
    prefix.pop_back();
  }
  std::optional<ExtendedKey> key = *start;
  // The map key for each step: it starts as the cached prefix and grows with the walk, so
  // intermediate keys are stored as well as the last.
  std::vector<std::uint32_t> walked(path->indexes.begin(), path->indexes.begin() + static_cast<long>(done));
  for (std::size_t i = done; i < path->indexes.size(); ++i) {
    key = key->child(path->indexes[i]);
    if (!key) return std::nullopt;
    walked.push_back(path->indexes[i]);
    m_derived.emplace(walked, *key);
  }
  return key;
}

std::optional<DerivedKey> KeyRing::derive(std::string_view path) {
  const auto key = extendedKey(path);
  if (!key) return std::nullopt;
  return describe(*key);
}

std::optional<DerivedKey> deriveFromXpub(const ExtendedKey& parent, std::string_view relativePath) {
  const auto path = DerivationPath::parse(relativePath);
  if (!path || path->absolute) return std::nullopt;
  const auto key = parent.derive(*path);
  if (!key) return std::nullopt;
  return describe(*key);
}

std::optional<DerivedKey> deriveBelowXpub(const ExtendedKey& parent, std::string_view text) {
  const auto path = DerivationPath::parse(text);
  if (!path) return std::nullopt;
  if (!path->absolute) return deriveFromXpub(parent, text);
  // The parent knows its depth and its own child number, so these are what the path is held
  // against. For a parent at m/44'/60'/0' (depth 3), indexes[2] must be 0x80000000, and
  // "m/44'/60'/0'/0/1" leaves "0/1".
  if (path->indexes.size() < parent.depth() ||
      (parent.depth() > 0 && path->indexes[parent.depth() - 1] != parent.childNumber()))
    return std::nullopt;
  std::string relative;
  for (std::size_t i = parent.depth(); i < path->indexes.size(); ++i) {
    if (path->indexes[i] & kHardened) return std::nullopt;
    relative += (relative.empty() ? "" : "/") + std::to_string(path->indexes[i]);
  }
  // A path that ends at the parent itself names no account below it.
  if (relative.empty()) return std::nullopt;
  return deriveFromXpub(parent, relative);
}

}  // namespace keykit
