// A contact as the "messages.new" signal carries it, read by the record reader's own
// rules. The contacts service extends it with the fields it shows.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/json/field_table.h"

namespace records::contacts {

struct ContactsDto {
  std::string id;
};

constexpr auto recordFields(Of<ContactsDto>) { return table<ContactsDto>("ContactsDto", field("id", &ContactsDto::id)); }

ContactsDto toContactsDto(const nlohmann::ordered_json& value);

}  // namespace records::contacts
