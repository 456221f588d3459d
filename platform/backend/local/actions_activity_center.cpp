// The simulated peers' activity-center traffic: a peer's mention of the user in
// their chat, a reply to the user's last message there, and news. Each notification
// is kept before the "messages.new" signal that brings it.
#include "platform/backend/local/actions_activity_center.h"

#include <optional>

#include "platform/backend/local/activity_center_store.h"
#include "platform/backend/local/chat_store.h"
#include "platform/backend/local/message_store.h"
#include "platform/backend/local/messaging.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/peer_actions.h"
#include "platform/keykit/keccak.h"
#include "platform/keykit/byte_codec.h"

namespace local_backend::peers {

using nlohmann::ordered_json;
namespace m = messaging;

// Callers must send the returned copy, not the one they passed in, because the timestamp may have
// moved: with a newest kept notification at 1000, one that asks for 1000 is stored at 1001.
// Storing also marks the activity center as unseen, since put does that.
ordered_json keepNotification(MethodContext& c, ordered_json notification) {
  ActivityCenterStore store(c.profile());
  const std::int64_t asked = notification.value("timestamp", m::nowMs());
  notification["timestamp"] = store.nextTimestamp(asked);
  store.put(notification);
  return notification;
}

namespace {

// The peer's chat with the user, made active when missing.
ordered_json chatWith(ChatStore& store, const ordered_json& peer) {
  const std::string id = peer["id"];
  // The display name wins and the alias stands in when it is empty. The name matters only for a
  // chat made here; a stored chat keeps the name it has.
  const std::string name = peer.value("displayName", std::string()).empty() ? peer.value("alias", std::string())
                                                                            : peer.value("displayName", std::string());
  ordered_json chat = store.chat(id).value_or(m::newChat(id, name, 1));
  chat["active"] = true;
  return chat;
}

// The whole message is embedded, so it must be complete before this call; later changes to it do
// not reach the notification. The timestamp is provisional, as keepNotification may raise it. The
// callers pass type 4 for a reply and 3 for a mention.
ordered_json messageNotification(const ordered_json& message, const std::string& author, int type) {
  return ordered_json{{"id", message["id"]}, {"chatId", message["chatId"]}, {"author", author},
                      {"type", type},        {"read", false},             {"timestamp", m::nowMs()},
                      {"message", message}};
}

// Expects the message and chat to be stored already. The notification is replaced by its stored
// form before it enters the event, so the signal and a later page show the same timestamp.
void sendWithChat(MethodContext& c, const ordered_json& chat, const ordered_json& message, ordered_json notification) {
  notification = keepNotification(c, std::move(notification));
  ordered_json event = m::chatsAndMessages(chat, ordered_json::array({message}));
  event["activityCenterNotifications"] = ordered_json::array({notification});
  c.signal("messages.new", std::move(event));
}

// The peer answers the user's newest message in their chat; the notification carries
// the answer and the message it answers.
void replyAction(MethodContext& c, const ordered_json& args) {
  MessageStore messages(c.profile());
  ChatStore& store = messages.chats();
  const ordered_json peer = peerOf(store, args);
  ordered_json chat = chatWith(store, peer);
  // The user's newest message that is no command to the peer.
  const std::string me = m::ownKey(c);
  // The scan does not rely on the order of the stored messages: the highest clock wins, a missing
  // clock counts as 0, and on equal clocks the first one found stays.
  std::optional<ordered_json> answered;
  for (const auto& stored : store.messages(chat["id"])) {
    if (stored.value("from", std::string()) != me || stored.value("text", std::string()).starts_with("/")) continue;
    if (!answered || stored.value("clock", std::int64_t{0}) > answered->value("clock", std::int64_t{0})) answered = stored;
  }
  // Thrown before the reply or its notification is stored, so a chat without a usable message gets
  // neither.
  if (!answered) throw RpcFailure(kDomainError, "the user has no message to reply to");
  const std::string text = textOf(args, "text").empty() ? "a reply" : textOf(args, "text");
  ordered_json message = m::textMessage(store, chat["id"], peer["id"], text, false);
  // The quote and the "replied" mark are set before storeInChat and before the notification copies
  // the message, so that the later steps all work with the finished reply.
  m::quote(store, message, (*answered)["id"]);
  message["replied"] = true;
  chat = m::storeInChat(store, chat, message, true);
  ordered_json notification = messageNotification(message, peer["id"], 4);
  notification["replyMessage"] = *answered;
  sendWithChat(c, chat, message, std::move(notification));
}

// News for the user: a title, and optionally a description, content and an https link.
void newsAction(MethodContext& c, const ordered_json& args) {
  const std::string title = textOf(args, "title").empty() ? "News" : textOf(args, "title");
  const std::int64_t now = m::nowMs();
  // The id is "0x" and 64 hex digits over the title, the time and the content. The time lets the
  // same news be sent twice as two notifications; only within one millisecond would the ids be
  // equal, and put would then replace the first.
  const std::string id =
      "0x" + keykit::toHex(keykit::keccak256("vx/news" + title + std::to_string(now) + textOf(args, "content")));
  // News belongs to no chat, so there is no chatId, author or message here, and the signal below
  // carries the notification alone instead of going through sendWithChat.
  ordered_json notification{{"id", id},
                            {"type", 29},
                            {"read", false},
                            {"timestamp", now},
                            {"newsTitle", title},
                            {"newsDescription", textOf(args, "description")},
                            {"newsContent", textOf(args, "content")},
                            {"newsImageUrl", textOf(args, "imageUrl")},
                            {"newsLink", textOf(args, "link")},
                            {"newsLinkLabel", textOf(args, "linkLabel")}};
  notification = keepNotification(c, std::move(notification));
  c.signal("messages.new", ordered_json{{"activityCenterNotifications", ordered_json::array({notification})}});
}

// The object lives at namespace scope, so the names are registered during static initialization
// without a call from elsewhere. The direct mention is not listed: it is exported through the
// header for the "mention" action.
const ActionRegistration kActivityCenterActions{
    {"reply", replyAction},
    {"news", newsAction},
};

}  // namespace

// Follows the same order as replyAction: complete the message, store it in the chat, then keep the
// notification and signal. Text "hi" for a user with key K becomes "@K hi".
void directMentionAction(MethodContext& c, const ordered_json& args) {
  ChatStore store(c.profile());
  const ordered_json peer = peerOf(store, args);
  ordered_json chat = chatWith(store, peer);
  const std::string me = m::ownKey(c);
  const std::string said = textOf(args, "text").empty() ? "hello" : textOf(args, "text");
  ordered_json message = m::textMessage(store, chat["id"], peer["id"], "@" + me + " " + said, false);
  // The parsed form must match the plain text piece by piece. For "@K hi" the children are a
  // mention with the literal K, without the "@", and a plain piece " hi" that keeps its leading
  // space.
  const ordered_json children =
      ordered_json::array({{{"type", "mention"}, {"literal", me}}, {{"type", ""}, {"literal", " " + said}}});
  message["parsedText"] = ordered_json::array({{{"type", "paragraph"}, {"children", children}}});
  message["mentioned"] = true;
  chat = m::storeInChat(store, chat, message, true);
  sendWithChat(c, chat, message, messageNotification(message, peer["id"], 3));
}

}  // namespace local_backend::peers
