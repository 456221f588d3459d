/*
 * Seals a profile's seed and pending phrase under a key derived from its password, and keeps the
 * result as one row of hex texts. seal() makes the record and put() stores it; a later login goes
 * through get(), checkPassword() and open(), in that order, as open() takes the key that
 * checkPassword() returned. The data key comes from the seed alone, so it does not depend on the
 * password or the salt.
 */
#include "platform/backend/local/profile_secrets.h"

#include "platform/common/secret_memory.h"
#include "platform/keykit/keccak.h"
#include "platform/keykit/sealing.h"

namespace local_backend {

using keykit::Bytes;

namespace {

std::string hexOf(const Bytes& bytes) { return keykit::toHex(bytes); }
// Empty bytes are stored as an empty text and come back empty, which is how open() sees that no
// phrase is pending.
Bytes bytesOf(const std::string& text) { return keykit::fromHex(text).value_or(Bytes()); }

// Hashes the decoded bytes, so the case of the hex digits does not matter. Text that is not hex,
// or is empty, gives empty bytes, which dekMatches() takes as no match.
Bytes dekCheckOf(std::string_view dekHex) {
  const auto dek = keykit::fromHex(dekHex);
  if (!dek || dek->empty()) return {};
  const auto digest = keykit::tagged("vx/dek-check", *dek);
  return Bytes(digest.begin(), digest.end());
}

}  // namespace

UnlockedSecrets::~UnlockedSecrets() {
  platform::wipeSecret(passwordKey);
  platform::wipeSecret(seed);
  platform::wipeSecret(phrase);
}

ProfileSecrets::ProfileSecrets(SqliteDb& db) : m_db(db) {
  m_db.exec("CREATE TABLE IF NOT EXISTS profile_secrets (key_uid TEXT PRIMARY KEY, salt TEXT NOT NULL, "
            "iterations INTEGER NOT NULL, verifier TEXT NOT NULL, dek_check TEXT NOT NULL, "
            "sealed_seed TEXT NOT NULL, sealed_phrase TEXT NOT NULL)");
}

// Replaces the whole row of a known key UID, so salt, verifier and sealed texts change together. A
// mix of old and new values could not be opened.
void ProfileSecrets::put(const SealedProfile& s) {
  m_db.run("INSERT INTO profile_secrets (key_uid, salt, iterations, verifier, dek_check, sealed_seed, sealed_phrase) "
           "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT(key_uid) DO UPDATE SET salt = excluded.salt, "
           "iterations = excluded.iterations, verifier = excluded.verifier, dek_check = excluded.dek_check, "
           "sealed_seed = excluded.sealed_seed, sealed_phrase = excluded.sealed_phrase",
           {s.keyUid, hexOf(s.salt), static_cast<long long>(s.iterations), hexOf(s.verifier), hexOf(s.dekCheck),
            hexOf(s.sealedSeed), hexOf(s.sealedPhrase)});
}

// key_uid is the primary key, so the callback runs at most once; without a row the result stays
// empty.
std::optional<SealedProfile> ProfileSecrets::get(const std::string& keyUid) {
  std::optional<SealedProfile> out;
  m_db.run("SELECT salt, iterations, verifier, dek_check, sealed_seed, sealed_phrase FROM profile_secrets "
           "WHERE key_uid = ?",
           {keyUid}, [&](const SqliteDb::Row& row) {
             SealedProfile s;
             s.keyUid = keyUid;
             s.salt = bytesOf(row.text(0));
             s.iterations = static_cast<std::uint32_t>(row.integer(1));
             s.verifier = bytesOf(row.text(2));
             s.dekCheck = bytesOf(row.text(3));
             s.sealedSeed = bytesOf(row.text(4));
             s.sealedPhrase = bytesOf(row.text(5));
             out = std::move(s);
           });
  return out;
}

void ProfileSecrets::remove(const std::string& keyUid) {
  m_db.run("DELETE FROM profile_secrets WHERE key_uid = ?", {keyUid});
}

SealedProfile ProfileSecrets::seal(const std::string& keyUid, std::string_view password, std::uint32_t iterations,
                                   const Bytes& seed, const std::string& pendingPhrase, UnlockedSecrets& unlocked) {
  SealedProfile s;
  s.keyUid = keyUid;
  // A fresh salt for each sealing: the same password on two profiles gives two different keys.
  s.salt = keykit::randomBytes(16);
  s.iterations = iterations;
  unlocked.passwordKey = keykit::passwordKey(password, s.salt, iterations);
  s.verifier = keykit::verifierOf(unlocked.passwordKey);
  // Stores a hash of the data key, never the key: seed, then dekOf(), then the tagged digest.
  // dekMatches() repeats the last step on the key it is given.
  s.dekCheck = dekCheckOf(dekOf(seed));
  s.sealedSeed = keykit::seal(unlocked.passwordKey, seed);
  // Without a pending phrase the field stays empty instead of holding a sealed empty text, since
  // open() tests for emptiness.
  if (!pendingPhrase.empty())
    s.sealedPhrase = keykit::seal(unlocked.passwordKey, Bytes(pendingPhrase.begin(), pendingPhrase.end()));
  unlocked.seed = seed;
  unlocked.phrase = pendingPhrase;
  return s;
}

std::optional<Bytes> ProfileSecrets::checkPassword(const SealedProfile& sealed, std::string_view password) {
  // Must use the salt and iteration count stored with the record; with others the right password
  // would give another key and fail.
  Bytes key = keykit::passwordKey(password, sealed.salt, sealed.iterations);
  if (!keykit::sameBytes(keykit::verifierOf(key), sealed.verifier)) {
    platform::wipeSecret(key);
    return std::nullopt;
  }
  return key;
}

std::optional<UnlockedSecrets> ProfileSecrets::open(const SealedProfile& sealed, const Bytes& passwordKey) {
  auto seed = keykit::unseal(passwordKey, sealed.sealedSeed);
  if (!seed) return std::nullopt;
  // Built in place because the declared destructor leaves UnlockedSecrets without a move
  // constructor: moving one would copy the secrets.
  std::optional<UnlockedSecrets> out(std::in_place);
  out->passwordKey = passwordKey;
  out->seed = std::move(*seed);
  if (!sealed.sealedPhrase.empty()) {
    auto phrase = keykit::unseal(passwordKey, sealed.sealedPhrase);
    // A phrase that is there but does not open fails the whole call; the destructor then wipes the
    // key and seed already filled in.
    if (!phrase) return std::nullopt;
    out->phrase.assign(phrase->begin(), phrase->end());
    platform::wipeSecret(*phrase);
  }
  return out;
}

std::string ProfileSecrets::dekOf(const Bytes& seed) { return keykit::toHex(keykit::tagged("vx/dek", seed)); }

bool ProfileSecrets::dekMatches(const SealedProfile& sealed, std::string_view dek) {
  const Bytes check = dekCheckOf(dek);
  // The emptiness test comes first, or a malformed key would match a record whose own check is
  // empty.
  return !check.empty() && keykit::sameBytes(check, sealed.dekCheck);
}

}  // namespace local_backend
