#include "records/contacts/contacts_dto.h"

namespace records::contacts {

ContactsDto toContactsDto(const nlohmann::ordered_json& value) { return fromTree<ContactsDto>(value); }

}  // namespace records::contacts
