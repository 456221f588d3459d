// The sealed secrets of each profile, kept beside the profile list in
// profiles.sqlite: the salt and iteration count of the password key K_p, the
// verifier H("vx/verify" ‖ K_p), a check of the data-encryption key, the seed sealed
// under K_p and, until it is backed up, the sealed recovery phrase. Nothing here is
// readable without the password.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/local/sqlite_db.h"
#include "platform/keykit/byte_codec.h"

namespace local_backend {

struct SealedProfile {
  std::string keyUid;
  keykit::Bytes salt;
  std::uint32_t iterations = 0;
  keykit::Bytes verifier;
  keykit::Bytes dekCheck;
  keykit::Bytes sealedSeed;
  keykit::Bytes sealedPhrase;  // empty once the phrase was backed up
};

// What an unlocked profile holds in memory while it is logged in.
struct UnlockedSecrets {
  keykit::Bytes passwordKey;
  keykit::Bytes seed;
  std::string phrase;  // the pending phrase, empty once backed up
  ~UnlockedSecrets();
};

class ProfileSecrets {
 public:
  explicit ProfileSecrets(SqliteDb& db);

  void put(const SealedProfile& sealed);
  std::optional<SealedProfile> get(const std::string& keyUid);
  void remove(const std::string& keyUid);

  // Seals a new profile's seed (and pending phrase) under the password; fills
  // `unlocked` with the key, so that the login that follows needs no second KDF.
  static SealedProfile seal(const std::string& keyUid, std::string_view password, std::uint32_t iterations,
                            const keykit::Bytes& seed, const std::string& pendingPhrase, UnlockedSecrets& unlocked);
  // The password key when the password is right; nothing otherwise.
  static std::optional<keykit::Bytes> checkPassword(const SealedProfile& sealed, std::string_view password);
  // Opens the seed and the pending phrase with the password key.
  static std::optional<UnlockedSecrets> open(const SealedProfile& sealed, const keykit::Bytes& passwordKey);
  // "0x"-less hex of H("vx/dek" ‖ seed).
  static std::string dekOf(const keykit::Bytes& seed);
  static bool dekMatches(const SealedProfile& sealed, std::string_view dek);

 private:
  SqliteDb& m_db;
};

}  // namespace local_backend
