// A user as the backend describes a contact: identity, names, images, the flags of
// the contact relationship, trust, the state of a contact request, colour,
// compressed key and emoji hash. Read by the lenient rules: a missing member or
// one of another kind gives the default, an out-of-range state gives 0.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "records/contacts/contact_status.h"
#include "records/messages/images.h"
#include "records/messages/lenient_record.h"

namespace records::contacts {

using records::messages::Images;

// The backend's request states: 0 none, 1 mutual, 2 sent, 3 received, 4 dismissed.
inline constexpr std::uint8_t kContactRequestDismissed = 4;

struct ContactsDto {
  std::string id;    // the public key
  std::string name;  // the ENS name, kept only when verified
  bool ensVerified = false;
  std::string displayName;
  std::string alias;
  std::int64_t lastUpdated = 0;
  std::int64_t lastUpdatedLocally = 0;
  std::string localNickname;
  std::string bio;
  Images image;
  bool added = false;
  bool blocked = false;
  bool hasAddedUs = false;
  bool removed = false;  // JSON key "Removed"
  TrustStatus trustStatus = TrustStatus::Unknown;
  std::uint8_t contactRequestState = 0;
  std::int64_t colorId = 0;
  std::string compressedKey;
  std::string emojiHash = "[]";  // the compact JSON array text
};

// A small integer from 0 to Max; any other number or kind is 0.
template <class T, std::int64_t Max>
struct SmallNumberCodec {
  static void read(signal_records::JsonReader& in, T& value) {
    const std::int64_t number = signal_records::readInteger(in);
    value = static_cast<T>(number >= 0 && number <= Max ? number : 0);
  }
  static void write(signal_records::JsonWriter& out, T value) { out.integer(static_cast<std::int64_t>(value)); }
};

// An array as its compact JSON text; any other kind is "[]".
struct JsonArrayTextCodec {
  static void read(signal_records::JsonReader& in, std::string& value);
  static void write(signal_records::JsonWriter& out, const std::string& value);
};

constexpr auto recordFields(Of<ContactsDto>) {
  using R = ContactsDto;
  using signal_records::lenient;
  return table<R>("ContactsDto", lenient("id", &R::id), lenient("ensVerified", &R::ensVerified),
                  lenient("name", &R::name), lenient("displayName", &R::displayName), lenient("alias", &R::alias),
                  lenient("lastUpdated", &R::lastUpdated), lenient("lastUpdatedLocally", &R::lastUpdatedLocally),
                  lenient("localNickname", &R::localNickname), lenient("bio", &R::bio),
                  field("contactRequestState", &R::contactRequestState, SmallNumberCodec<std::uint8_t, 4>{}),
                  field("trustStatus", &R::trustStatus, SmallNumberCodec<TrustStatus, 2>{}),
                  lenient("images", &R::image), lenient("added", &R::added), lenient("blocked", &R::blocked),
                  lenient("hasAddedUs", &R::hasAddedUs), lenient("Removed", &R::removed),
                  lenient("colorId", &R::colorId), lenient("compressedKey", &R::compressedKey),
                  field("emojiHash", &R::emojiHash, JsonArrayTextCodec{}));
}

// An unverified ENS name is no name.
void completeContact(ContactsDto& contact);

}  // namespace records::contacts

template <>
struct records::Codec<records::contacts::ContactsDto>
    : records::CompletingRecordCodec<records::contacts::ContactsDto, &records::contacts::completeContact> {};

namespace records::contacts {

ContactsDto toContactsDto(const nlohmann::ordered_json& value);
// {"large": {"localUrl"}, "thumbnail": {"localUrl"}}.
Images readContactImages(const nlohmann::ordered_json& value);
// From [{"type": "thumbnail"|"large", "localUrl"}...]; a later entry of a type wins.
Images toImagesFromArray(const nlohmann::ordered_json& value);

// The nickname, else the verified ENS name, else the display name, else the alias.
std::string preferredDisplayName(const ContactsDto& contact);

// A request of the contact waits for the user's answer: they added the user, and the user
// has neither added, removed, blocked them nor dismissed their request.
inline bool isIncomingPendingRequest(const ContactsDto& c) {
  return c.hasAddedUs && !c.added && !c.removed && c.contactRequestState != kContactRequestDismissed && !c.blocked;
}

}  // namespace records::contacts
