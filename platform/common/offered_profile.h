// What one local device sends another when it hands over a profile, and what the
// receiver answers: the texts both sides write and read, kept apart from the network
// so that the reader can be tried on any text. The offer is {"account","password",
// "chatKey","sealed":{"keyUid","iterations","salt","verifier","dekCheck","seed",
// "phrase"},"installation","database","images":[{"type","width","height","png"}]},
// the byte members base64url ("images" may be absent: a profile without a picture);
// the answer is {"installation":{"id",…}}.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One of the profile's pictures ("large" or "thumbnail"), as the PNG file it is kept in.
struct OfferedImage {
  std::string type;
  int width = 0, height = 0;
  std::string png;
};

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
  std::vector<OfferedImage> images;  // each type at most once
  OfferedProfile() = default;
  OfferedProfile(const OfferedProfile&) = delete;
  OfferedProfile& operator=(const OfferedProfile&) = delete;
  OfferedProfile(OfferedProfile&&) = default;
  OfferedProfile& operator=(OfferedProfile&&) = default;
  ~OfferedProfile();
};

// The most a stored profile may take in an offer.
inline constexpr std::size_t kMaxOfferedDatabase = 48 * 1024 * 1024;
// The most one picture may take, and the longest side it may have.
inline constexpr std::size_t kMaxOfferedImage = 4 * 1024 * 1024;
inline constexpr int kMaxOfferedImageSide = 4096;

std::string offeredProfileText(const OfferedProfile& offered);
// Nothing for a text that is not a whole offer: a member missing or of another type,
// bytes that do not decode, a key UID that is not "0x" and 64 hex digits or differs
// from the account's, no iterations, a database too big, a picture that is no PNG of
// a known type and a size within the limits, or a type given twice.
std::optional<OfferedProfile> readOfferedProfile(std::string_view text);

std::string installationAnswerText(const nlohmann::ordered_json& installation);
// The installation of an answer: an object with a non-empty text "id"; else nothing.
std::optional<nlohmann::ordered_json> readInstallationAnswer(std::string_view text);

}  // namespace platform
