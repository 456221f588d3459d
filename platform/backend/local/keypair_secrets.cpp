/*
 * Keeps one sealed secret per keypair in the profile database and turns it back into signing keys
 * on demand. Storing derives a sealing key from the password and a fresh salt; opening repeats
 * that derivation from the salt and count in the row. Account keys build on opening: the secret
 * becomes a key ring, its UID is compared with the one asked for, and the path is derived from it.
 */
#include "platform/backend/local/keypair_secrets.h"

#include "platform/common/secret_memory.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/key_ring.h"
#include "platform/keykit/sealing.h"

namespace local_backend {

namespace {

// Each secret has a KDF run of its own; the count keeps opening one quick enough for
// a call while a stolen database still costs a search per guess.
constexpr std::uint32_t kIterations = 20000;
constexpr std::size_t kSaltBytes = 16;

keykit::Bytes bytesOf(const std::string& text) { return keykit::Bytes(text.begin(), text.end()); }

// The keys of a secret: a valid recovery phrase, or a private key as hex with or
// without "0x".
std::optional<keykit::KeyRing> ringOfSecret(const std::string& secret) {
  // The phrase is tried first; only a text that is none is read as hex.
  if (auto ring = keykit::KeyRing::fromPhrase(secret)) return ring;
  std::string_view hex(secret);
  if (hex.starts_with("0x") || hex.starts_with("0X")) hex.remove_prefix(2);
  // 64 digits are the 32 bytes of a private key; "0x" and 64 digits measure 66 until the prefix is
  // removed above.
  if (hex.size() != 64) return std::nullopt;
  auto bytes = keykit::fromHex(hex);
  if (!bytes) return std::nullopt;
  auto ring = keykit::KeyRing::fromPrivateKey(*bytes);
  platform::wipeSecret(*bytes);
  return ring;
}

}  // namespace

KeypairSecrets::KeypairSecrets(SqliteDb& db) : m_db(db) {
  m_db.exec("CREATE TABLE IF NOT EXISTS keypair_secrets (key_uid TEXT PRIMARY KEY, salt TEXT NOT NULL, "
            "iterations INTEGER NOT NULL, sealed TEXT NOT NULL)");
}

void KeypairSecrets::put(const std::string& keyUid, const std::string& secret, const std::string& password) {
  // A new salt on each call, so storing again under the same password still yields a different
  // sealing key.
  const keykit::Bytes salt = keykit::randomBytes(kSaltBytes);
  keykit::Bytes key = keykit::passwordKey(password, salt, kIterations);
  keykit::Bytes plain = bytesOf(secret);
  const keykit::Bytes sealed = keykit::seal(key, plain);
  platform::wipeSecret(key);
  platform::wipeSecret(plain);
  // A second put replaces the row. Salt, count and sealed text must change together, since the
  // text opens only with the key made from its own salt and count.
  m_db.run("INSERT INTO keypair_secrets (key_uid, salt, iterations, sealed) VALUES (?, ?, ?, ?) "
           "ON CONFLICT(key_uid) DO UPDATE SET salt = excluded.salt, iterations = excluded.iterations, "
           "sealed = excluded.sealed",
           {keyUid, keykit::toHex(salt), static_cast<long long>(kIterations), keykit::toHex(sealed)});
}

std::optional<std::string> KeypairSecrets::open(const std::string& keyUid, const std::string& password) {
  std::optional<keykit::Bytes> salt, sealed;
  long long iterations = 0;
  m_db.run("SELECT salt, iterations, sealed FROM keypair_secrets WHERE key_uid = ?", {keyUid},
           [&](const SqliteDb::Row& row) {
             salt = keykit::fromHex(row.text(0));
             iterations = row.integer(1);
             sealed = keykit::fromHex(row.text(2));
           });
  // Covers a missing row and unreadable hex alike, and keeps a negative count from the unsigned
  // cast below.
  if (!salt || !sealed || iterations <= 0) return std::nullopt;
  // Uses the row's count, not kIterations, so rows already stored still open if the constant
  // changes.
  keykit::Bytes key = keykit::passwordKey(password, *salt, static_cast<std::uint32_t>(iterations));
  auto plain = keykit::unseal(key, *sealed);
  platform::wipeSecret(key);
  if (!plain) return std::nullopt;
  std::string secret(plain->begin(), plain->end());
  platform::wipeSecret(*plain);
  return secret;
}

// Tells only that a row exists, not that a password opens it.
bool KeypairSecrets::holds(const std::string& keyUid) {
  bool found = false;
  m_db.run("SELECT 1 FROM keypair_secrets WHERE key_uid = ?", {keyUid}, [&](const SqliteDb::Row&) { found = true; });
  return found;
}

std::optional<keykit::Bytes> KeypairSecrets::accountKey(const std::string& keyUid, const std::string& path,
                                                        const std::string& password) {
  auto secret = open(keyUid, password);
  if (!secret) return std::nullopt;
  auto ring = ringOfSecret(*secret);
  platform::wipeSecret(*secret);
  // put stores a secret without comparing it to its UID; a mismatch is caught here.
  if (!ring || ring->keyUid() != keyUid) return std::nullopt;
  if (ring->phrase().empty()) {
    // A lone private key has no accounts below it, so "m/0" gives nothing.
    if (path != "m") return std::nullopt;
    return ring->privateKey();
  }
  auto key = ring->derive(path);
  if (!key || key->privateKey.empty()) return std::nullopt;
  return key->privateKey;
}

// Reads the secret by the same rules as accountKey, so a UID taken from here passes the comparison
// there.
std::optional<std::string> keyUidOfSecret(const std::string& secret) {
  const auto ring = ringOfSecret(secret);
  if (!ring) return std::nullopt;
  return ring->keyUid();
}

}  // namespace local_backend
