// Chats, messages and contacts: the main road of opening a one-to-one chat,
// sending to it and answering contact requests, the simulated peer Echo that
// answers each text after a second (and runs the "/" actions), and well-formed
// answers for the rest of the chat and contact calls.
#include <algorithm>
#include <chrono>
#include <optional>

#include "platform/backend/local/activity_center_store.h"
#include "platform/backend/local/chat_store.h"
#include "platform/backend/local/message_store.h"
#include "platform/backend/local/messaging.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/peer_actions.h"
#include "platform/backend/local/peer_relay.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/sticker_store.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;
using std::chrono::milliseconds;
using namespace messaging;

ChatStore storeOf(MethodContext& c) { return ChatStore(c.profile()); }

// A muted one-to-one chat's messages no longer count as mentions, and count again
// once it is unmuted: the chat's new counts go out as a change of the chat.
void recountMuted(MethodContext& c, const ordered_json& chat) {
  if (chat.value("chatType", 0) != 1) return;
  MessageStore messages(c.profile());
  const std::string id = chat.value("id", std::string());
  messages.refreshCounts(id);
  announceChangedChat(c, messages.chats(), id, chat);
}

// Echo's answer to a text: "echo: <text>", or the action a "/" text names (its
// signals a second later); a failing action is answered with its reason.
void echoAnswer(MethodContext& c, ChatStore& store, const std::string& text) {
  const milliseconds later(1000);
  const ordered_json echo = store.peer("Echo");
  // The user's text may be as long as the bound: the answer that quotes it is cut.
  std::string answer = cutToTextBound("echo: " + text);
  if (const auto action = peers::echoCommand(text)) {
    try {
      peers::run(c, *action, later);
      return;
    } catch (const std::exception& error) {
      answer = cutToTextBound("echo: " + peers::textOf(*action, "do") + " failed: " + error.what());
    }
  }
  ordered_json chat = store.chat(echo["id"]).value_or(newChat(echo["id"], "Echo", 1));
  const ordered_json message = textMessage(store, echo["id"], echo["id"], answer, false);
  chat = storeInChat(store, chat, message, true);
  c.signal("messages.new", chatsAndMessages(chat, ordered_json::array({message})), later);
}

ordered_json sendText(MethodContext& c, const ordered_json& request) {
  if (!request.is_object()) throw RpcFailure(kInvalidParams, "parameter 0 is not an object");
  ChatStore store = storeOf(c);
  const std::string chatId = request.value("chatId", std::string());
  const std::string text = request.value("text", std::string());
  ordered_json chat = knownChat(store, chatId);
  ordered_json message = textMessage(store, chatId, ownKey(c), text, true, request.value("contentType", 1));
  quote(store, message, request.value("responseTo", std::string()));
  if (const auto sticker = request.find("sticker"); sticker != request.end() && sticker->is_object())
    message["sticker"] = sticker_store::messageSticker(c, *sticker);
  // The previews and payment requests the user sent go with the message.
  for (const char* list : {"linkPreviews", "veltrixLinkPreviews", "paymentRequests"}) {
    const auto sent = request.find(list);
    if (sent == request.end() || !sent->is_array()) continue;
    for (const auto& entry : *sent)
      if (entry.is_object()) message[list].push_back(entry);
  }
  chat = storeInChat(store, chat, message, false);
  const bool toEcho = chatId == ChatStore::peerKey("Echo") && store.contact(chatId);
  c.signal("envelope.sent", ordered_json{{"ids", ordered_json::array({message["id"]})}}, milliseconds(50));
  if (toEcho && text.starts_with("/expire")) {
    // Lets a person walk a resend: this text never arrives.
    storeOutgoingStatus(store, message, "expired");
    c.signal("envelope.expired", ordered_json{{"ids", ordered_json::array({message["id"]})}}, milliseconds(300));
    return chatsAndMessages(chat, ordered_json::array({message}));
  }
  storeOutgoingStatus(store, message, "delivered");
  c.signal("message.delivered", ordered_json{{"chatID", chatId}, {"messageID", message["id"]}}, milliseconds(300));
  if (toEcho) {
    echoAnswer(c, store, text);
  } else if (chat.value("chatType", 0) == 1 && ChatStore::isPublicKey(chatId)) {
    // A chat opened by key alone has no stored contact yet.
    relay::send(c, store.contact(chatId).value_or(ChatStore::contactOf(chatId, "")),
                ordered_json{{"do", "peerMessage"},
                             {"text", text},
                             {"responseTo", message["responseTo"]},
                             {"clock", message["clock"]},
                             {"id", message["id"]}});
  }
  return chatsAndMessages(chat, ordered_json::array({message}));
}

// Changes the contact's flags and answers the reply of the request family; a
// `relayed` action goes to a contact on another local profile.
// `answers` is set for an answer to the contact's request (true accepts it): the
// activity center's notifications of that request follow, in the reply, so that the
// center no longer offers Accept and Decline.
Method contactChange(bool byRequestObject, std::function<void(ordered_json&)> change, const char* relayed = nullptr,
                     std::optional<bool> answers = std::nullopt) {
  return [byRequestObject, change, relayed, answers](MethodContext& c, const ordered_json& params) {
    ChatStore store = storeOf(c);
    const ordered_json& first = param(params, 0);
    std::string id;
    if (byRequestObject) {
      if (!first.is_object()) throw RpcFailure(kInvalidParams, "parameter 0 is not an object");
      id = first.contains("contactId") ? first.value("contactId", std::string()) : first.value("id", std::string());
    } else {
      id = stringParam(params, 0);
    }
    ordered_json contact = knownContact(store, id);
    change(contact);
    store.putContact(contact);
    if (relayed) relay::send(c, contact, ordered_json{{"do", relayed}});
    ordered_json reply = contactsReply(contact);
    if (answers)
      for (ordered_json& notification : ActivityCenterStore(c.profile()).answerRequestsFrom(id, *answers))
        reply["activityCenterNotifications"].push_back(std::move(notification));
    return reply;
  };
}

// Accepting a request makes the contact mutual.
void accept(ordered_json& contact) {
  contact["added"] = true;
  contact["contactRequestState"] = 1;
}

ordered_json memberChange(MethodContext& c, const ordered_json& params, bool add) {
  ChatStore store = storeOf(c);
  ordered_json chat = knownChat(store, stringParam(params, 1));
  ordered_json members = chat.value("members", ordered_json::array());
  if (add) {
    // A key already in the group keeps its one entry (and its admin flag).
    for (const auto& id : param(params, 2))
      if (id.is_string() && std::none_of(members.begin(), members.end(),
                                         [&](const ordered_json& m) { return m.value("id", std::string()) == id; }))
        members.push_back({{"id", id}, {"admin", false}});
  } else {
    const std::string gone = stringParam(params, 2);
    ordered_json kept = ordered_json::array();
    for (const auto& m : members)
      if (m.value("id", std::string()) != gone) kept.push_back(m);
    members = kept;
  }
  chat["members"] = members;
  store.putChat(chat);
  return ordered_json{{"chat", chat}};
}

// The two long reads of a login, of every contact and every active chat, read beside
// the calls the program's start makes meanwhile (kChats answers them until the
// profile's tables are made).
const ReadMethodRegistration kChatReads{
    {"zephelext_contacts", [](SqliteDb& db) { return ChatStore::contactsText(db); }},
    {"zephelext_activeChats", [](SqliteDb& db) { return ChatStore::activeChatsText(db); }},
};

const MethodRegistration kChats{
    {"zephelext_contacts",
     [](MethodContext& c, const ordered_json&) {
       c.answerWithText(storeOf(c).contactsText());
       return ordered_json();
     }},
    {"zephelext_activeChats",
     [](MethodContext& c, const ordered_json&) {
       c.answerWithText(storeOf(c).activeChatsText());
       return ordered_json();
     }},
    {"chat_createOneToOneChat",
     [](MethodContext& c, const ordered_json& params) {
       ChatStore store = storeOf(c);
       const std::string id = stringParam(params, 1);
       const ordered_json contact = knownContact(store, id);
       const std::string name = contact.value("displayName", std::string()).empty() ? contact.value("alias", std::string())
                                                                                   : contact.value("displayName", std::string());
       ordered_json chat = store.chat(id).value_or(newChat(id, name, 1));
       chat["active"] = true;
       store.putChat(chat);
       return ordered_json{{"chat", chat}};
     }},
    {"zephelext_sendChatMessage", [](MethodContext& c, const ordered_json& params) { return sendText(c, param(params, 0)); }},
    {"zephelext_sendChatMessages",
     [](MethodContext& c, const ordered_json& params) {
       ordered_json chats = ordered_json::array();
       ordered_json messages = ordered_json::array();
       for (const auto& image : param(params, 0)) {
         ordered_json request = image;
         request["contentType"] = 7;
         const ordered_json one = sendText(c, request);
         chats = one["chats"];
         messages.push_back(one["messages"][0]);
       }
       return ordered_json{{"chats", chats}, {"messages", messages}};
     }},
    {"zephelext_deactivateChat",
     [](MethodContext& c, const ordered_json& params) {
       ChatStore store = storeOf(c);
       const ordered_json& request = param(params, 0);
       ordered_json chat = knownChat(store, request.value("ID", std::string()));
       chat["active"] = false;
       store.putChat(chat);
       return ordered_json{{"chats", ordered_json::array()}};
     }},
    {"zephelext_leaveGroupChat",
     [](MethodContext& c, const ordered_json& params) {
       ChatStore store = storeOf(c);
       ordered_json chat = knownChat(store, stringParam(params, 0));
       chat["active"] = false;
       store.putChat(chat);
       return ordered_json{{"chats", ordered_json::array()}};
     }},
    {"chat_addMembers", [](MethodContext& c, const ordered_json& params) { return memberChange(c, params, true); }},
    {"chat_removeMember", [](MethodContext& c, const ordered_json& params) { return memberChange(c, params, false); }},
    {"zephelext_muteChatV2",
     [](MethodContext& c, const ordered_json& params) {
       ChatStore store = storeOf(c);
       ordered_json chat = knownChat(store, param(params, 0).value("chatId", std::string()));
       chat["muted"] = true;
       store.putChat(chat);
       recountMuted(c, chat);
       return ordered_json();
     }},
    {"zephelext_unmuteChat",
     [](MethodContext& c, const ordered_json& params) {
       ChatStore store = storeOf(c);
       ordered_json chat = knownChat(store, stringParam(params, 0));
       chat["muted"] = false;
       store.putChat(chat);
       recountMuted(c, chat);
       return ordered_json();
     }},
    {"zephelext_clearHistory",
     [](MethodContext& c, const ordered_json& params) {
       ChatStore store = storeOf(c);
       const std::string id = param(params, 0).value("id", std::string());
       ordered_json chat = knownChat(store, id);
       c.profile().db().run("DELETE FROM messages WHERE local_chat_id = ?", {id});
       chat.erase("lastMessage");
       chat["unviewedMessagesCount"] = 0;
       chat["unviewedMentionsCount"] = 0;
       store.putChat(chat);
       return ordered_json();
     }},
    {"zephelext_checkCommunityChannelPermissions",
     [](MethodContext&, const ordered_json&) {
       const ordered_json satisfied{{"satisfied", true}, {"permissions", ordered_json::object()}};
       return ordered_json{{"viewOnlyPermissions", satisfied}, {"viewAndPostPermissions", satisfied}};
     }},
    {"zephelext_checkAllCommunityChannelsPermissions",
     [](MethodContext&, const ordered_json&) { return ordered_json{{"channels", ordered_json::object()}}; }},
    {"zephelext_acceptContactRequest", contactChange(true, accept, "acceptRequest", true)},
    {"zephelext_acceptLatestContactRequestForContact", contactChange(true, accept, "acceptRequest", true)},
    {"zephelext_declineContactRequest",
     contactChange(true, [](ordered_json& c) { c["contactRequestState"] = 4; }, nullptr, false)},
    {"zephelext_dismissLatestContactRequestForContact",
     contactChange(true, [](ordered_json& c) { c["contactRequestState"] = 4; }, nullptr, false)},
    {"zephelext_blockContact", contactChange(false, [](ordered_json& c) {
       c["blocked"] = true;
       c["added"] = false;
     })},
    {"zephelext_unblockContact", contactChange(false, [](ordered_json& c) { c["blocked"] = false; })},
    {"zephelext_requestContactInfoFromMailserver",
     [](MethodContext& c, const ordered_json& params) {
       ChatStore store = storeOf(c);
       auto contact = store.contact(stringParam(params, 0));
       if (!contact) throw RpcFailure(kDomainError, "contact not found");
       return *contact;
     }},
    {"zephelext_sendContactRequest",
     [](MethodContext& c, const ordered_json& params) {
       ChatStore store = storeOf(c);
       const ordered_json& request = param(params, 0);
       const std::string id = request.is_object() ? request.value("id", std::string()) : std::string();
       ordered_json contact = knownContact(store, id);
       contact["added"] = true;
       contact["Removed"] = false;
       contact["contactRequestState"] = contact.value("hasAddedUs", false) ? 1 : 2;
       store.putContact(contact);
       const std::string name = contact.value("displayName", std::string());
       ordered_json chat = store.chat(id).value_or(newChat(id, name.empty() ? contact.value("alias", std::string()) : name, 1));
       const std::string text = request.is_object() ? request.value("message", std::string()) : "";
       const ordered_json message = textMessage(store, id, ownKey(c), text, true, 11);
       storeInChat(store, chat, message, false);
       relay::send(c, contact, ordered_json{{"do", "contactRequest"}, {"text", text}});
       return contactsReply(contact, ordered_json::array({message}));
     }},
    // The request the person sent last, for its text: a request still waiting after a
    // restart is shown with what its sender wrote.
    {"zephelext_getLatestContactRequestForContact",
     [](MethodContext& c, const ordered_json& params) {
       ChatStore store = storeOf(c);
       const std::string key = stringParam(params, 0);
       ordered_json latest;
       for (auto& message : store.messages(key))
         if (message.value("contentType", 0) == 11 && message.value("from", std::string()) == key) latest = message;
       return ordered_json{{"messages", latest.is_null() ? ordered_json::array() : ordered_json::array({latest})}};
     }},
    {"zephelext_getProfileShowcaseForContact",
     [](MethodContext&, const ordered_json& params) {
       return ordered_json{{"contactId", stringParam(params, 0)}, {"communities", nullptr}, {"accounts", nullptr},
                           {"collectibles", nullptr},           {"verifiedTokens", nullptr}, {"unverifiedTokens", nullptr},
                           {"socialLinks", nullptr}};
     }},
    {"zephelext_getProfileShowcaseAccountsByAddress", [](MethodContext&, const ordered_json&) { return ordered_json::array(); }},
    // No name resolves: every ENS name is free here.
    {"ens_publicKeyOf", [](MethodContext&, const ordered_json&) { return ordered_json(""); }},
    {"ens_addressOf", [](MethodContext&, const ordered_json&) { return ordered_json(""); }},
};

}  // namespace
}  // namespace local_backend
