// The simulated peers' messaging traffic: raw signals, messages (replies too),
// contact requests and their acceptance, group chats, reactions and pins on the
// user's last message, and older history. Each action writes SQLite first, then
// queues what real traffic would bring: a "messages.new" signal.
#include <algorithm>

#include "platform/backend/local/actions_activity_center.h"
#include "platform/backend/local/chat_store.h"
#include "platform/backend/local/message_store.h"
#include "platform/backend/local/messaging.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/peer_actions.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;
namespace m = messaging;
using peers::peerOf;
using peers::textOf;

// The error text in historyAction spells this limit out, so both have to change together.
constexpr std::int64_t kMaxHistory = 1000;

std::string nameOf(const ordered_json& contact) {
  const std::string display = contact.value("displayName", std::string());
  return display.empty() ? contact.value("alias", std::string()) : display;
}

// The peer's one-to-one chat, made when missing.
ordered_json peerChat(ChatStore& store, const ordered_json& peer) {
  // The chat is only changed in memory; the caller must save it, through storeInChat or putChat.
  // Setting "active" on a stored chat too brings back one that had become inactive.
  const std::string id = peer["id"];
  ordered_json chat = store.chat(id).value_or(m::newChat(id, nameOf(peer), 1));
  chat["active"] = true;
  return chat;
}

// The user's newest message in the peer's chat, which the reaction and pin act on.
ordered_json usersLastMessage(MethodContext& c, MessageStore& store, const ordered_json& peer) {
  // Both callers ask for the message before they write their reaction or pin, so neither is stored
  // when the user has written nothing in this chat.
  auto message = store.lastMessageFrom(peer["id"], m::ownKey(c));
  if (!message) throw RpcFailure(kDomainError, "the user has no message in the chat with " + nameOf(peer));
  return *message;
}

// Accepts "0x" and 64 lowercase hex digits; uppercase digits are refused. The length is tested
// first, which keeps begin() + 2 inside the string.
bool isMessageId(const std::string& id) {
  return id.size() == 66 && id.starts_with("0x") &&
         std::all_of(id.begin() + 2, id.end(), [](char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'); });
}

void signalAction(MethodContext& c, const ordered_json& args) {
  // A missing signal becomes null and unreadable text becomes a discarded value, because parsing
  // runs without exceptions. Neither is an object, so both end in the same kInvalidParams error
  // below. The ordered type matters: it keeps the members as written, so begin() really is the
  // first one.
  ordered_json signal = args.contains("signal") ? args["signal"] : ordered_json();
  if (signal.is_string()) signal = ordered_json::parse(signal.get<std::string>(), nullptr, false);
  // The client finds the type by the first "type" of the text.
  if (!signal.is_object() || signal.empty() || signal.begin().key() != "type" || !signal.begin()->is_string())
    throw RpcFailure(kInvalidParams, "a signal is an object whose first member is the text \"type\"");
  // The text is already a whole signal with its own type, so it goes straight to the outbox,
  // without delay, and not through c.signal, which takes the type apart from the event. Nothing is
  // stored.
  c.outbox().push_back({signal.dump(), std::chrono::milliseconds(0)});
}

void peerMessageAction(MethodContext& c, const ordered_json& args) {
  MessageStore messages(c.profile());
  ChatStore& store = messages.chats();
  // Someone writing for the first time comes with their contact record, so that the
  // client shows their name rather than their key's alias.
  const std::string sender = !textOf(args, "peerKey").empty() ? textOf(args, "peerKey")
                             : textOf(args, "peer").empty()   ? std::string()
                                                              : ChatStore::peerKey(textOf(args, "peer"));
  // Asked before peerOf, so that it tells whether the contact was there when the action began. An
  // action that names no sender counts as known and sends no contact record.
  const bool known = sender.empty() || store.contact(sender);
  const ordered_json peer = peerOf(store, args);
  const std::string chatId = textOf(args, "chat");
  // Without a chat id the message goes to the sender's one-to-one chat; with one, the chat is
  // looked up by that id, which is how a peer writes in a group.
  ordered_json chat = chatId.empty() ? peerChat(store, peer) : m::knownChat(store, chatId);
  ordered_json message = m::textMessage(store, chat["id"], peer["id"], textOf(args, "text"), false);
  // A relayed message keeps its sender's id.
  const std::string id = textOf(args, "id");
  // A malformed id, or one already stored, is passed over and the generated id stays. A relayed
  // message that comes twice is therefore kept as a second message and does not overwrite the
  // first.
  if (isMessageId(id) && !store.message(id)) message["id"] = id;
  m::quote(store, message, textOf(args, "responseTo"));
  chat = m::storeInChat(store, chat, message, true);
  ordered_json event = m::chatsAndMessages(chat, ordered_json::array({message}));
  if (!known) event["contacts"] = ordered_json::array({peer});
  c.signal("messages.new", std::move(event));
}

// Updates the contact, stores the request as a message, keeps a notification and then sends all
// three in one signal. No chat is part of that signal.
void contactRequestAction(MethodContext& c, const ordered_json& args) {
  ChatStore store(c.profile());
  ordered_json peer = peerOf(store, args);
  peer["hasAddedUs"] = true;
  // A request from someone the user asked already makes them mutual.
  peer["contactRequestState"] = peer.value("added", false) ? 1 : 3;
  store.putContact(peer);
  const std::string id = peer["id"];
  const std::string text = textOf(args, "text").empty() ? "Please add me" : textOf(args, "text");
  ordered_json request = m::textMessage(store, id, id, text, false, 11);
  if (isMessageId(textOf(args, "id")) && !store.message(textOf(args, "id"))) request["id"] = textOf(args, "id");
  // The request itself always carries 3, even when the contact has just become mutual with state
  // 1.
  request["contactRequestState"] = 3;
  store.putMessage(request);
  // The notification shares the request message's id. Type 5 together with the author is what
  // ActivityCenterStore::answerRequestsFrom searches for, so changing either here would keep the
  // request from being found when it is answered.
  const ordered_json notification = peers::keepNotification(c, {{"id", request["id"]},
                                                                {"chatId", id},
                                                                {"author", id},
                                                                {"type", 5},
                                                                {"read", false},
                                                                {"timestamp", m::nowMs()},
                                                                {"message", request}});
  c.signal("messages.new", ordered_json{{"contacts", ordered_json::array({peer})},
                                        {"messages", ordered_json::array({request})},
                                        {"activityCenterNotifications", ordered_json::array({notification})}});
}

// The state becomes 1 only when the user has added the peer too. Otherwise just "hasAddedUs"
// changes and the stored state stays as it was. No message or notification is made.
void acceptRequestAction(MethodContext& c, const ordered_json& args) {
  ChatStore store(c.profile());
  ordered_json peer = peerOf(store, args);
  peer["hasAddedUs"] = true;
  if (peer.value("added", false)) peer["contactRequestState"] = 1;
  store.putContact(peer);
  c.signal("messages.new", ordered_json{{"contacts", ordered_json::array({peer})}});
}

void groupChatAction(MethodContext& c, const ordered_json& args) {
  ChatStore store(c.profile());
  const std::string name = textOf(args, "name");
  if (name.empty()) throw RpcFailure(kInvalidParams, "a group chat needs a name");
  ordered_json names = args.contains("peers") ? args["peers"] : ordered_json::array();
  // A single name is accepted as a list of one; every other non-array value, and an empty list, is
  // refused.
  if (names.is_string()) names = ordered_json::array({names});
  if (!names.is_array() || names.empty()) throw RpcFailure(kInvalidParams, "a group chat needs peers");
  ordered_json members = ordered_json::array();
  // The peers come with the group, as real traffic brings its members' names.
  ordered_json contacts = ordered_json::array();
  for (const auto& peerName : names) {
    if (!peerName.is_string() || peerName.get<std::string>().empty()) throw RpcFailure(kInvalidParams, "a peer is a name");
    ordered_json peer = store.peer(peerName.get<std::string>());
    const std::string id = peer["id"];
    // Peers are compared by id, not by the name given, so two names for one peer make one member.
    // The first peer becomes admin because the list is still empty when its entry is built: "A",
    // "B", "A" gives A as admin, B, and then the user.
    if (std::none_of(members.begin(), members.end(), [&](const ordered_json& x) { return x["id"] == id; })) {
      members.push_back({{"id", id}, {"admin", members.empty()}});
      contacts.push_back(std::move(peer));
    }
  }
  // The user comes last and is never the admin of a group made here.
  members.push_back({{"id", m::ownKey(c)}, {"admin", false}});
  c.signal("messages.new", ordered_json{{"chats", ordered_json::array({m::makeGroupChat(store, name, members)})},
                                        {"contacts", std::move(contacts)}});
}

void peerReactionAction(MethodContext& c, const ordered_json& args) {
  MessageStore store(c.profile());
  const std::string emoji = textOf(args, "emoji");
  if (emoji.empty()) throw RpcFailure(kInvalidParams, "a reaction needs an emoji");
  const ordered_json peer = peerOf(store.chats(), args);
  // The caller cannot choose the message: the reaction goes to the user's newest one in the
  // one-to-one chat with this peer. The signal then carries the record that addReaction returned.
  const ordered_json message = usersLastMessage(c, store, peer);
  const ordered_json reaction = store.addReaction(message, peer["id"], emoji, m::nowMs());
  c.signal("messages.new", ordered_json{{"emojiReactions", ordered_json::array({reaction})}});
}

void peerPinAction(MethodContext& c, const ordered_json& args) {
  MessageStore store(c.profile());
  const ordered_json peer = peerOf(store.chats(), args);
  const ordered_json message = usersLastMessage(c, store, peer);
  // One clock value serves the stored pin, the id and the signal. Reading the time again for the
  // signal could make it disagree with what was stored.
  const std::int64_t clock = m::nowMs();
  store.pin(message, peer["id"], clock);
  // The message must carry "localChatId": on a const object the library's [] does not check for a
  // missing key.
  const std::string chatId = message["localChatId"];
  c.signal("messages.new",
           ordered_json{{"pinMessages",
                         ordered_json::array({{{"id", m::messageId(chatId, peer["id"], clock, message["id"])},
                                               {"message_id", message["id"]},
                                               {"chat_id", chatId},
                                               {"localChatId", chatId},
                                               {"from", peer["id"]},
                                               {"alias", peer.value("alias", std::string())},
                                               {"clock", clock},
                                               {"pinned", true},
                                               {"contentType", message.value("contentType", 1)}}})}});
}

// Writes count messages below the oldest one in the chat, 10 unless given. Running it again
// continues further down, since the oldest clock has then moved.
void historyAction(MethodContext& c, const ordered_json& args) {
  MessageStore store(c.profile());
  ChatStore& chats = store.chats();
  std::int64_t count = 10;
  if (args.contains("count")) {
    // The type is tested first because get would throw the library's own exception on text, not an
    // RpcFailure.
    if (!args["count"].is_number_integer()) throw RpcFailure(kInvalidParams, "count is a number");
    count = args["count"].get<std::int64_t>();
  }
  if (count < 1 || count > kMaxHistory) throw RpcFailure(kInvalidParams, "count is 1 to 1000");
  const ordered_json peer = peerOf(chats, args);
  ordered_json chat = peerChat(chats, peer);
  const std::string chatId = chat["id"];
  // Older than everything in the chat: "history 1" is the oldest. They go newest first,
  // as pages do: the client takes the first message of a signal as the chat's latest.
  const std::int64_t before = store.oldestClock(chatId).value_or(m::nowMs());
  ordered_json messages = ordered_json::array();
  for (std::int64_t i = count; i >= 1; --i) {
    const std::string text = "history " + std::to_string(i);
    // Clocks fall by one per message and all lie below before. With count 3 and before 1000,
    // "history 3" gets 999, "history 2" 998 and "history 1" 997.
    const std::int64_t clock = before - (count - i + 1);
    ordered_json message = m::textMessage(chats, chatId, peer["id"], text, false);
    // textMessage has already set an id, but the clock is replaced here, so the id is computed
    // again from the new clock and the text.
    message["id"] = m::messageId(chatId, peer["id"], clock, text);
    message["clock"] = clock;
    message["timestamp"] = clock;
    message["seen"] = true;
    chats.putMessage(message);
    messages.push_back(std::move(message));
  }
  // Old messages must not displace a newer latest message, so this is filled only for a chat that
  // has none. front() is the newest of the batch and exists because count is at least 1.
  if (!chat.contains("lastMessage")) {
    chat["lastMessage"] = messages.front();
    chat["lastClockValue"] = messages.front()["clock"];
  }
  // Saves the chat, including its active mark, before the signal. The reads of messages above must
  // stay ahead of the signal, which moves the list away.
  chats.putChat(chat);
  c.signal("messages.new", m::chatsAndMessages(chat, std::move(messages)));
}

// These names are what a caller uses to choose an action, so renaming one breaks its callers even
// though the code still compiles.
const ActionRegistration kMessagingActions{
    {"signal", signalAction},
    {"peerMessage", peerMessageAction},
    {"contactRequest", contactRequestAction},
    {"acceptRequest", acceptRequestAction},
    {"groupChat", groupChatAction},
    {"peerReaction", peerReactionAction},
    {"peerPin", peerPinAction},
    {"history", historyAction},
};

}  // namespace
}  // namespace local_backend
