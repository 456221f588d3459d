// The contacts service's operations on one person: contact requests both ways, taking a
// request back, the nickname, blocking, the trust marks and the links to a profile. Each
// sends one backend call, applies the contacts of its reply and announces the change.
#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "records/contacts/contact_events.h"
#include "services/backend_calls/activity_center_calls.h"
#include "services/contacts/service.h"
#include "services/contacts/service_helpers.h"

namespace contacts {

namespace {

using Json = nlohmann::ordered_json;
using records::rpc::RpcResponse;
using namespace records::contacts;
using namespace service_detail;

// A member of the reply's result; null when the result has none.
Json resultMember(const RpcResponse& reply, const char* key) {
  const Json& result = reply.result;
  return result.is_object() && result.contains(key) ? result.at(key) : Json();
}

Json idParam(const std::string& id) { return Json::array({Json{{"id", id}}}); }

}  // namespace

void Service::appendChatMessages(const RpcResponse& reply, const std::string& publicKey) {
  auto args = std::make_shared<AppendChatMessagesArgs>();
  args->chatId = publicKey;
  args->messages = resultMember(reply, "messages");
  emitShared(*m_events, kAppendChatMessages, args);
}

void Service::relayNotifications(const RpcResponse& reply) {
  backend_calls::parseRawActivityCenterNotifications(*m_events, resultMember(reply, "activityCenterNotifications"));
}

void Service::requestAnswered(const RpcResponse& reply, const std::string& publicKey, bool append) {
  parseContactsResponse(reply);
  if (append) appendChatMessages(reply, publicKey);
  relayNotifications(reply);
}

std::string Service::contactIdOf(const std::string& publicKey) {
  const std::string id = getContactDetails(publicKey).dto.id;
  // Nothing to act on: the backend would be asked about the empty key.
  if (id.empty()) throw ValueError("not a public key: " + publicKey);
  return id;
}

// The key goes to the backend as it is given; the page hands over full keys.
bool Service::sendContactRequest(const std::string& publicKey, const std::string& message) {
  try {
    const RpcResponse reply = callPrivateRPC(messengerMethodName("sendContactRequest"),
                                             Json::array({Json{{"id", publicKey}, {"message", message}}}));
    requestAnswered(reply, publicKey, true);
    return true;
  } catch (const std::exception& error) {
    kLog.error("an error occurred while sending the contact request", {{"msg", error.what()}});
    return false;
  }
}

bool Service::answerContactRequest(const std::string& publicKey, const std::string& contactRequestId,
                                   const char* latestMethod, const char* byIdMethod, bool append,
                                   const char* failure) {
  try {
    const RpcResponse reply =
        contactRequestId.empty()
            ? callPrivateRPC(messengerMethodName(latestMethod), idParam(publicKey))
            : callPrivateRPC(messengerMethodName(byIdMethod),
                             Json::array({Json{{"id", contactRequestId}, {"contactId", publicKey}}}));
    requestAnswered(reply, publicKey, append);
    return true;
  } catch (const std::exception& error) {
    // Also a handler's error of the events of the answer: the caller sees none.
    kLog.error(failure, {{"msg", error.what()}});
    return false;
  }
}

bool Service::acceptContactRequest(const std::string& publicKey, const std::string& contactRequestId) {
  return answerContactRequest(publicKey, contactRequestId, "acceptLatestContactRequestForContact",
                              "acceptContactRequest", true, "an error occurred while accepting the contact request");
}

bool Service::dismissContactRequest(const std::string& publicKey, const std::string& contactRequestId) {
  return answerContactRequest(publicKey, contactRequestId, "dismissLatestContactRequestForContact",
                              "declineContactRequest", false, "an error occurred while dismissing the contact request");
}

void Service::retractContactRequest(const std::string& publicKey) {
  const RpcResponse reply = callPrivateRPC(messengerMethodName("retractContactRequest"), idParam(publicKey));
  // The messages go before the contacts, so that the chat has the retraction when the
  // contact's change is announced.
  appendChatMessages(reply, publicKey);
  parseContactsResponse(reply);
  relayNotifications(reply);
}

void Service::setContactLocalNickname(const std::string& publicKey, const std::string& nickname) {
  ContactsDto contact = getContactDetails(publicKey).dto;
  if (contact.id.empty()) throw ValueError("not a public key: " + publicKey);
  contact.localNickname = nickname;
  callPrivateRPC(messengerMethodName("setContactLocalNickname"),
                 Json::array({Json{{"id", contact.id}, {"nickname", nickname}}}));
  // Rebuilt from the copy, so that an empty nickname clears the one kept.
  updateContact(contact);
  noteChangedContact(contact.id, kNickname);
  emitContact(*m_events, kContactNicknameChanged, contact.id);
}

void Service::blockOrUnblock(const std::string& publicKey, const char* method, Event<ContactArgs> event) {
  const std::string id = contactIdOf(publicKey);
  parseContactsResponse(callPrivateRPC(messengerMethodName(method), Json::array({id})));
  emitContact(*m_events, event, id);
}

void Service::blockContact(const std::string& publicKey) { blockOrUnblock(publicKey, "blockContact", kContactBlocked); }

void Service::unblockContact(const std::string& publicKey) {
  blockOrUnblock(publicKey, "unblockContact", kContactUnblocked);
}

// --- trust marks ---

bool Service::setTrustStatus(const std::string& id, TrustStatus status) {
  auto cached = m_contacts.find(id);
  if (cached == m_contacts.end()) return false;
  cached->second.dto.trustStatus = status;
  noteChangedContact(id, kTrustMark);
  return true;
}

// The cached contact is found by the key exactly as given: a compressed key finds none,
// and nothing but the backend call follows.
void Service::mark(const std::string& publicKey, const char* method, TrustStatus status, Event<TrustEventArgs> event) {
  callPrivateRPC(messengerMethodName(method), Json::array({publicKey}));
  if (!setTrustStatus(publicKey, status)) return;
  auto args = std::make_shared<TrustEventArgs>();
  args->publicKey = publicKey;
  args->trustStatus = status;
  emitShared(*m_events, event, args);
}

void Service::markAsTrusted(const std::string& publicKey) {
  mark(publicKey, "markAsTrusted", TrustStatus::Trusted, kContactTrusted);
}

void Service::markAsUntrustworthy(const std::string& publicKey) {
  mark(publicKey, "markAsUntrustworthy", TrustStatus::Untrustworthy, kContactUntrustworthy);
}

bool Service::removeTrustStatus(const std::string& publicKey) {
  try {
    parseContactsResponse(callPrivateRPC(messengerMethodName("removeTrustStatus"), Json::array({publicKey})));
    if (setTrustStatus(publicKey, TrustStatus::Unknown)) {
      auto args = std::make_shared<TrustEventArgs>();
      args->publicKey = publicKey;
      emitShared(*m_events, kRemovedTrustStatus, args);
    }
    return true;
  } catch (const std::exception& error) {
    kLog.error("error in removeTrustStatus request", {{"msg", error.what()}});
    return false;
  }
}

// --- links to a user's profile ---

std::string Service::shareUserUrl(const char* method, const std::string& pubkey, const char* failure) {
  try {
    const Json result = callPrivateRPC(method, Json::array({pubkey})).result;
    return result.is_string() ? result.get<std::string>() : std::string();
  } catch (const std::exception& error) {
    kLog.error(failure, {{"msg", error.what()}, {"pubkey", pubkey}});
    return {};
  }
}

std::string Service::shareUserUrlWithData(const std::string& pubkey) {
  return shareUserUrl("sharedurls_shareUserURLWithData", pubkey, "Error getting user url with data");
}

std::string Service::shareUserUrlWithChatKey(const std::string& pubkey) {
  return shareUserUrl("sharedurls_shareUserURLWithChatKey", pubkey, "Error getting user url with chat key");
}

std::string Service::shareUserUrlWithENS(const std::string& pubkey) {
  return shareUserUrl("sharedurls_shareUserURLWithENS", pubkey, "Error getting user url with ens name");
}

}  // namespace contacts
