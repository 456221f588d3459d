/*
 * Reads contacts and their images from JSON and picks the name to show; members of the wrong kind
 * become defaults or are skipped.
 */
#include "records/contacts/contacts_dto.h"

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "records/messages/tree_values.h"

namespace records::contacts {

using Json = nlohmann::ordered_json;

void JsonArrayTextCodec::read(signal_records::JsonReader& in, std::string& value) {
  if (in.peek() != signal_records::TokenKind::Array) {
    // The value must still be consumed, or the reader would stand on it when the next member is
    // due.
    in.skipValue();
    value = "[]";
    return;
  }
  Json array;
  in.readRaw(array);
  // The replace handler puts a substitute for invalid UTF-8, where dump would otherwise throw.
  value = array.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void JsonArrayTextCodec::write(signal_records::JsonWriter& out, const std::string& value) {
  // Text that doesn't parse is no array either, so it is written as an empty one.
  Json array = records::treeOrDiscarded(value);
  out.raw(array.is_array() ? array : Json::array());
}

void completeContact(ContactsDto& contact) {
  if (!contact.ensVerified) contact.name.clear();
}

ContactsDto toContactsDto(const Json& value) { return fromTree<ContactsDto>(value); }

Images readContactImages(const Json& value) { return records::messages::toImages(value); }

Images toImagesFromArray(const Json& value) {
  Images images;
  if (!value.is_array()) return images;
  for (const auto& element : value) {
    // An entry without a text type or localUrl is passed over and leaves an image set earlier as
    // it was.
    const Json* type = tree::memberOf(element, "type");
    if (!type || !type->is_string()) continue;
    const Json* url = tree::memberOf(element, "localUrl");
    if (!url || !url->is_string()) continue;
    if (*type == "thumbnail")
      images.thumbnail = url->get<std::string>();
    else if (*type == "large")
      images.large = url->get<std::string>();
  }
  return images;
}

std::string preferredDisplayName(const ContactsDto& contact) {
  if (!contact.localNickname.empty()) return contact.localNickname;
  // The flag is tested again because a ContactsDto can be filled without completeContact.
  if (!contact.name.empty() && contact.ensVerified) return contact.name;
  if (!contact.displayName.empty()) return contact.displayName;
  return contact.alias;
}

}  // namespace records::contacts
