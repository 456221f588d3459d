// The reply of the contacts call read straight from its text: the envelope's members,
// with "result" read contact by contact, each from its own text by the contact's
// lenient rules. With thousands of contacts the tree of the whole reply was left
// behind as many megabytes of small free pieces once the contacts were read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/json/field_table.h"
#include "core/rpc/rpc_error.h"
#include "records/contacts/contacts_dto.h"

namespace records::contacts {

// "result": the contacts in their order, up to the first that fails to read, with that
// failure's text; a result that is no list gives no contacts and no error.
struct ContactList {
  std::vector<ContactsDto> contacts;
  std::string error;
};

struct ContactListCodec {
  static void read(JsonReader& in, ContactList& value);
  static void write(JsonWriter& out, const ContactList& value);
};

struct ContactsReply {
  std::string jsonrpc;
  ContactList result;
  std::int64_t id = 0;
  std::shared_ptr<records::rpc::RpcError> error;
};

constexpr auto recordFields(Of<ContactsReply>) {
  using R = ContactsReply;
  return table<R>("RpcResponse", field("jsonrpc", &R::jsonrpc), field("result", &R::result, ContactListCodec{}),
                  field("id", &R::id), field("error", &R::error));
}

}  // namespace records::contacts
