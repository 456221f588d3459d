// What one local device sends another when it hands over a profile, and what the
// receiver answers: the texts both sides write and read, kept apart from the network
// so that the reader can be tried on any text. The offer is {"account","password",
// "chatKey","sealed":{"keyUid","iterations","salt","verifier","dekCheck","seed",
// "phrase"},"installation","database"}, the byte members base64url; the answer is
// {"installation":{"id",…}}.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct OfferedProfile {
  nlohmann::ordered_json account;       // the AccountDto form; its "key-uid" is keyUid
  std::string password;                 // the text the profile logs in with
  std::string chatKey;
  nlohmann::ordered_json installation;  // the sender's own
  // The profile's sealed secrets (they open only with the password) and its database.
  std::string keyUid;
  std::uint32_t iterations = 0;
  std::string salt, verifier, dekCheck, sealedSeed, sealedPhrase;
  std::string database;
  OfferedProfile() = default;
  OfferedProfile(const OfferedProfile&) = delete;
  OfferedProfile& operator=(const OfferedProfile&) = delete;
  OfferedProfile(OfferedProfile&&) = default;
  OfferedProfile& operator=(OfferedProfile&&) = default;
  ~OfferedProfile();
};

// The most a stored profile may take in an offer.
inline constexpr std::size_t kMaxOfferedDatabase = 48 * 1024 * 1024;

std::string offeredProfileText(const OfferedProfile& offered);
// Nothing for a text that is not a whole offer: a member missing or of another type,
// bytes that do not decode, a key UID that is not "0x" and 64 hex digits or differs
// from the account's, no iterations, a database too big.
std::optional<OfferedProfile> readOfferedProfile(std::string_view text);

std::string installationAnswerText(const nlohmann::ordered_json& installation);
// The installation of an answer: an object with a non-empty text "id"; else nothing.
std::optional<nlohmann::ordered_json> readInstallationAnswer(std::string_view text);

}  // namespace platform
