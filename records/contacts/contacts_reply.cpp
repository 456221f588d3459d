#include "records/contacts/contacts_reply.h"

#include <exception>

#include "core/json/element_texts.h"
#include "core/json/json_reader.h"
#include "core/json/json_writer.h"

namespace records::contacts {

void ContactListCodec::read(JsonReader& in, ContactList& value) {
  value = ContactList{};
  // The elements after a failing one are still read past, so that the reply as a whole
  // reads or fails as its tree does.
  (void)readElementTexts(in, [&value](std::string_view text) {
    if (!value.error.empty()) return;
    try {
      value.contacts.push_back(fromJson<ContactsDto>(text, Mode::Lenient));
    } catch (const std::exception& error) {
      value.error = error.what();
      if (value.error.empty()) value.error = "unknown error";
    }
  });
}

void ContactListCodec::write(JsonWriter& out, const ContactList& value) {
  out.beginArray();
  for (const ContactsDto& contact : value.contacts) Codec<ContactsDto>::write(out, contact);
  out.endArray();
}

}  // namespace records::contacts
