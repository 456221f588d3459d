// What the rest of the program shows of one user: the contact record with the
// names and picture already chosen for display.
#pragma once

#include <cstdint>
#include <string>

#include "records/contacts/contacts_dto.h"

namespace records::contacts {

struct ContactDetails {
  std::string defaultDisplayName;  // preferredDisplayName of dto
  std::string optionalName;        // with a nickname: the name it hides; else empty
  std::string icon;                // image source of the person's picture
  bool isCurrentUser = false;
  std::int64_t colorId = 0;
  ContactsDto dto;
};

}  // namespace records::contacts
