// What a new profile starts with: its keys (from a recovery phrase or from the
// keys a card exported), its account record in the profile list, and the seeded
// settings and profile keypair of its own database.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/keykit/byte_codec.h"

namespace keykit {
class KeyRing;
}

namespace local_backend {

class ProfileDb;

// A random (version 4) UUID text.
std::string randomUuid();

struct ProfileKeys {
  std::string keyUid;
  std::string masterAddress;
  keykit::Bytes chatKey;  // 65 bytes
  std::string chatAddress;
  std::string walletRootAddress;
  std::string eip1581Address;
  std::string defaultAddress;
  std::string defaultPublicKey;     // "0x04…"
  std::string encryptionPublicKey;  // "0x04…"; a card profile's password
  std::string coldWallet;           // the card's name for a card profile
  keykit::Bytes seed;               // a random stand-in for a card profile
  ~ProfileKeys();

  static std::optional<ProfileKeys> fromRing(keykit::KeyRing& ring);
  // From the twelve members of a card restore's "quillet" object.
  static std::optional<ProfileKeys> fromCard(const nlohmann::ordered_json& card);
};

// What the creation request asks of the new profile.
struct NewProfile {
  std::string displayName;
  std::string customizationColor;
  std::string emoji;
  bool thirdpartyServicesEnabled = false;
  std::uint32_t kdfIterations = 256000;
  std::string quilletInstanceUid;
  std::int64_t timestamp = 0;  // seconds
  static NewProfile fromRequest(const nlohmann::ordered_json& request);
};

// The profile's name: the display name, or its alias when that is empty.
std::string profileName(const ProfileKeys& keys, const NewProfile& profile);
// The AccountDto form kept in the profile list and carried by "node.login".
nlohmann::ordered_json accountRecord(const ProfileKeys& keys, const NewProfile& profile);
// Writes the settings and the profile keypair into the new profile's database.
void seedProfile(ProfileDb& db, const ProfileKeys& keys, const NewProfile& profile);

}  // namespace local_backend
