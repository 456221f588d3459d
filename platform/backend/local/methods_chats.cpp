// Chats, messages and contacts: the main road of opening a one-to-one chat,
// sending to it and answering contact requests, the simulated peer Echo that
// answers each text after a second (and runs the "/" actions), and well-formed
// answers for the rest of the chat and contact calls.
#include <chrono>
#include <sstream>

#include "platform/backend/local/chat_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;
using std::chrono::milliseconds;

std::int64_t nowMs() {
  return std::chrono::duration_cast<milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string ownKey(MethodContext& c) { return c.profile().settings().value("public-key", std::string()); }

std::string messageId(const std::string& chatId, const std::string& from, std::int64_t clock, const std::string& text) {
  std::string input = chatId + from;
  for (int shift = 56; shift >= 0; shift -= 8) input.push_back(static_cast<char>((clock >> shift) & 0xff));
  input += text;
  const auto digest = keykit::keccak256(input);
  return "0x" + keykit::toHex(digest);
}

ordered_json newChat(const std::string& id, const std::string& name, int chatType) {
  return ordered_json{{"id", id},           {"name", name},          {"chatType", chatType},
                      {"active", true},     {"timestamp", nowMs()},  {"lastClockValue", 0},
                      {"unviewedMessagesCount", 0}, {"unviewedMentionsCount", 0}, {"muted", false},
                      {"communityId", ""},  {"color", ""},           {"emoji", ""}};
}

ordered_json textMessage(ChatStore& store, const std::string& chatId, const std::string& from, const std::string& text,
                         bool outgoing, int contentType = 1) {
  const std::int64_t clock = store.nextClock(chatId, nowMs());
  const auto sender = store.contact(from);
  return ordered_json{
      {"id", messageId(chatId, from, clock, text)},
      {"chatId", chatId},
      {"localChatId", chatId},
      {"from", from},
      {"alias", sender ? sender->value("alias", std::string()) : std::string()},
      {"text", text},
      {"parsedText", ordered_json::array({{{"type", "paragraph"}, {"children", ordered_json::array({{{"type", ""}, {"literal", text}}})}}})},
      {"contentType", contentType},
      {"messageType", 1},
      {"timestamp", nowMs()},
      {"clock", clock},
      {"seen", outgoing},
      {"outgoingStatus", outgoing ? "sending" : ""},
      {"responseTo", ""},
      {"ensName", ""},
      {"editedAt", 0},
      {"links", ordered_json::array()},
      {"linkPreviews", ordered_json::array()},
      {"veltrixLinkPreviews", ordered_json::array()},
      {"paymentRequests", ordered_json::array()}};
}

// Stores a message in its chat and the chat's last message and counters.
ordered_json storeInChat(ChatStore& store, ordered_json chat, const ordered_json& message, bool unread) {
  store.putMessage(message);
  chat["active"] = true;
  chat["lastMessage"] = message;
  chat["lastClockValue"] = message["clock"];
  if (unread) chat["unviewedMessagesCount"] = chat.value("unviewedMessagesCount", 0) + 1;
  store.putChat(chat);
  return chat;
}

ChatStore storeOf(MethodContext& c) { return ChatStore(c.profile()); }

ordered_json knownChat(ChatStore& store, const std::string& id) {
  auto chat = store.chat(id);
  if (!chat) throw RpcFailure(kDomainError, "chat not found: " + id);
  return *chat;
}

ordered_json knownContact(ChatStore& store, const std::string& id) {
  if (!ChatStore::isPublicKey(id)) throw RpcFailure(kDomainError, "not a public key: " + id);
  auto contact = store.contact(id);
  return contact ? *contact : ChatStore::contactOf(id, "");
}

ordered_json contactsReply(const ordered_json& contact, ordered_json messages = ordered_json::array()) {
  return ordered_json{{"contacts", ordered_json::array({contact})},
                      {"messages", std::move(messages)},
                      {"activityCenterNotifications", ordered_json::array()}};
}

std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A peer's text in its one-to-one chat, announced after `delay`.
void peerMessage(MethodContext& c, ChatStore& store, const std::string& peerName, const std::string& text,
                 milliseconds delay) {
  const ordered_json peer = store.peer(peerName);
  const std::string id = peer["id"];
  ordered_json chat = store.chat(id).value_or(newChat(id, peerName, 1));
  const ordered_json message = textMessage(store, id, id, text, false);
  chat = storeInChat(store, chat, message, true);
  c.signal("messages.new", ordered_json{{"chats", ordered_json::array({chat})}, {"messages", ordered_json::array({message})}},
           delay);
}

// The actions a "/" text to Echo runs, each with its fields in order.
void runAction(MethodContext& c, ChatStore& store, const std::vector<std::string>& words, milliseconds delay) {
  const std::string& action = words[0];
  if (action == "/contactRequest" && words.size() >= 2) {
    ordered_json peer = store.peer(words[1]);
    peer["hasAddedUs"] = true;
    peer["added"] = false;
    peer["contactRequestState"] = 3;
    store.putContact(peer);
    const std::string id = peer["id"];
    const std::string text = words.size() > 2 ? words[2] : "Please add me";
    ordered_json request = textMessage(store, id, id, text, false, 11);
    request["contactRequestState"] = 3;
    store.putMessage(request);
    c.signal("messages.new",
             ordered_json{{"contacts", ordered_json::array({peer})},
                          {"messages", ordered_json::array({request})},
                          {"activityCenterNotifications",
                           ordered_json::array({{{"id", request["id"]}, {"chatId", id}, {"author", id}, {"type", 5},
                                                 {"read", false}, {"timestamp", nowMs()}, {"message", request}}})}},
             delay);
  } else if (action == "/acceptRequest" && words.size() >= 2) {
    ordered_json peer = store.peer(words[1]);
    peer["hasAddedUs"] = true;
    peer["contactRequestState"] = 1;
    store.putContact(peer);
    c.signal("messages.new", ordered_json{{"contacts", ordered_json::array({peer})}}, delay);
  } else if (action == "/peerMessage" && words.size() >= 3) {
    std::string text;
    for (std::size_t i = 2; i < words.size(); ++i) text += (i > 2 ? " " : "") + words[i];
    peerMessage(c, store, words[1], text, delay);
  } else if (action == "/groupChat" && words.size() >= 3) {
    ordered_json members = ordered_json::array();
    for (std::size_t i = 2; i < words.size(); ++i)
      members.push_back({{"id", store.peer(words[i])["id"]}, {"admin", i == 2}});
    members.push_back({{"id", ownKey(c)}, {"admin", false}});
    const std::string id = "0x" + keykit::toHex(keykit::keccak256("vx/group" + words[1] + std::to_string(nowMs())));
    ordered_json chat = newChat(id, words[1], 3);
    chat["members"] = members;
    store.putChat(chat);
    c.signal("messages.new", ordered_json{{"chats", ordered_json::array({chat})}}, delay);
  }
}

ordered_json sendText(MethodContext& c, const ordered_json& request) {
  if (!request.is_object()) throw RpcFailure(kInvalidParams, "parameter 0 is not an object");
  ChatStore store = storeOf(c);
  const std::string chatId = request.value("chatId", std::string());
  const std::string text = request.value("text", std::string());
  ordered_json chat = knownChat(store, chatId);
  ordered_json message = textMessage(store, chatId, ownKey(c), text, true, request.value("contentType", 1));
  message["responseTo"] = request.value("responseTo", std::string());
  chat = storeInChat(store, chat, message, false);
  c.signal("envelope.sent", ordered_json{{"ids", ordered_json::array({message["id"]})}}, milliseconds(50));
  c.signal("message.delivered", ordered_json{{"chatID", chatId}, {"messageID", message["id"]}}, milliseconds(300));
  if (chatId == ChatStore::peerKey("Echo") && store.contact(chatId)) {
    const auto words = wordsOf(text);
    if (!words.empty() && words[0].starts_with("/"))
      runAction(c, store, words, milliseconds(1000));
    else
      peerMessage(c, store, "Echo", "echo: " + text, milliseconds(1000));
  }
  return ordered_json{{"chats", ordered_json::array({chat})}, {"messages", ordered_json::array({message})}};
}

// Changes the contact's flags and answers the reply of the request family.
Method contactChange(bool byRequestObject, std::function<void(ordered_json&)> change) {
  return [byRequestObject, change](MethodContext& c, const ordered_json& params) {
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
    return contactsReply(contact);
  };
}

ordered_json memberChange(MethodContext& c, const ordered_json& params, bool add) {
  ChatStore store = storeOf(c);
  ordered_json chat = knownChat(store, stringParam(params, 1));
  ordered_json members = chat.value("members", ordered_json::array());
  if (add) {
    for (const auto& id : param(params, 2))
      if (id.is_string()) members.push_back({{"id", id}, {"admin", false}});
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

const MethodRegistration kChats{
    {"zephelext_contacts",
     [](MethodContext& c, const ordered_json&) {
       ChatStore store = storeOf(c);
       ordered_json all = ordered_json::array();
       for (auto& contact : store.contacts()) all.push_back(std::move(contact));
       return all;
     }},
    {"zephelext_activeChats",
     [](MethodContext& c, const ordered_json&) {
       ChatStore store = storeOf(c);
       ordered_json all = ordered_json::array();
       for (auto& chat : store.activeChats()) all.push_back(std::move(chat));
       return all;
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
    {"chat_editChat", [](MethodContext&, const ordered_json&) { return ordered_json::object(); }},
    {"chat_addMembers", [](MethodContext& c, const ordered_json& params) { return memberChange(c, params, true); }},
    {"chat_removeMember", [](MethodContext& c, const ordered_json& params) { return memberChange(c, params, false); }},
    {"zephelext_muteChatV2",
     [](MethodContext& c, const ordered_json& params) {
       ChatStore store = storeOf(c);
       ordered_json chat = knownChat(store, param(params, 0).value("chatId", std::string()));
       chat["muted"] = true;
       store.putChat(chat);
       return ordered_json();
     }},
    {"zephelext_unmuteChat",
     [](MethodContext& c, const ordered_json& params) {
       ChatStore store = storeOf(c);
       ordered_json chat = knownChat(store, stringParam(params, 0));
       chat["muted"] = false;
       store.putChat(chat);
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
    {"zephelext_acceptContactRequest", contactChange(true, [](ordered_json& c) {
       c["added"] = true;
       c["contactRequestState"] = 1;
     })},
    {"zephelext_acceptLatestContactRequestForContact", contactChange(true, [](ordered_json& c) {
       c["added"] = true;
       c["contactRequestState"] = 1;
     })},
    {"zephelext_declineContactRequest", contactChange(true, [](ordered_json& c) { c["contactRequestState"] = 4; })},
    {"zephelext_dismissLatestContactRequestForContact",
     contactChange(true, [](ordered_json& c) { c["contactRequestState"] = 4; })},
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
       if (!contact.value("hasAddedUs", false)) contact["contactRequestState"] = 2;
       store.putContact(contact);
       ordered_json chat = store.chat(id).value_or(newChat(id, contact.value("alias", std::string()), 1));
       const ordered_json message =
           textMessage(store, id, ownKey(c), request.is_object() ? request.value("message", std::string()) : "", true, 11);
       storeInChat(store, chat, message, false);
       return contactsReply(contact, ordered_json::array({message}));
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
