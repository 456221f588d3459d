// A contact as the backend returns it, and what the interface shows of one person.
#pragma once

#include <cstdint>
#include <string>

#include "records/contacts/contact_status.h"

namespace records::contacts {

struct ContactsDto {
  std::string id;  // the public key
  std::string name;  // the ENS name
  bool ensVerified = false;
  std::string displayName;
  std::string alias;
  std::string localNickname;
  bool added = false;
  bool blocked = false;
  bool hasAddedUs = false;
  bool removed = false;  // JSON key "Removed"
  TrustStatus trustStatus = TrustStatus::Unknown;
  std::uint8_t contactRequestState = 0;
  std::string compressedKey;
  std::string emojiHash;
};

struct ContactDetails {
  ContactsDto dto;
  std::string icon;  // image source of the person's picture
  bool isCurrentUser = false;
  std::int64_t colorId = 0;
};

}  // namespace records::contacts
