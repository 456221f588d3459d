// The contact calls a profile page makes about one person: taking back a request (or
// removing a contact), the local nickname and the trust marks. Each one changes the
// stored contact record, so that the next contacts list and a new login show it.
#include <string>

#include "platform/backend/local/chat_store.h"
#include "platform/backend/local/messaging.h"
#include "platform/backend/local/method_table.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;
using messaging::knownContact;

// The key of a request object {"id": key}.
std::string requestId(const ordered_json& params) {
  const ordered_json& request = param(params, 0);
  if (!request.is_object()) throw RpcFailure(kInvalidParams, "parameter 0 is not an object");
  return request.value("id", std::string());
}

// The user's side of the relationship ends: a request waiting for an answer is taken
// back, a mutual contact is removed on both sides.
ordered_json retract(MethodContext& c, const ordered_json& params) {
  ChatStore store(c.profile());
  ordered_json contact = knownContact(store, requestId(params));
  const bool mutual = contact.value("added", false) && contact.value("hasAddedUs", false);
  contact["added"] = false;
  contact["contactRequestState"] = 0;
  if (mutual) {
    contact["hasAddedUs"] = false;
    contact["Removed"] = true;
  }
  store.putContact(contact);
  return ordered_json{{"contacts", ordered_json::array({contact})}};
}

ordered_json nickname(MethodContext& c, const ordered_json& params) {
  ChatStore store(c.profile());
  ordered_json contact = knownContact(store, requestId(params));
  const ordered_json& request = param(params, 0);
  const auto value = request.find("nickname");
  if (value == request.end() || !value->is_string()) throw RpcFailure(kInvalidParams, "the nickname is a text");
  contact["localNickname"] = *value;
  store.putContact(contact);
  return ordered_json{{"contacts", ordered_json::array({contact})}};
}

// 0 no mark, 1 trusted, 2 untrustworthy.
Method trustMark(int status) {
  return [status](MethodContext& c, const ordered_json& params) {
    ChatStore store(c.profile());
    ordered_json contact = knownContact(store, stringParam(params, 0));
    contact["trustStatus"] = status;
    store.putContact(contact);
    return ordered_json();
  };
}

const MethodRegistration kContacts{
    {"zephelext_retractContactRequest", retract},
    {"zephelext_setContactLocalNickname", nickname},
    {"zephelext_markAsTrusted", trustMark(1)},
    {"zephelext_markAsUntrustworthy", trustMark(2)},
    {"zephelext_removeTrustStatus", trustMark(0)},
};

}  // namespace
}  // namespace local_backend
