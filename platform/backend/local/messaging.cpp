/*
 * Builds the JSON records of chats, messages and replies that the messaging calls share, and
 * applies the rules for storing them. A message typically passes through textMessage, then quote,
 * then storeInChat, and later storeOutgoingStatus; the first two only build the record, the last
 * two write it. Ids of messages and groups are Keccak-256 hashes of their contents. Lookups that
 * must succeed raise an RpcFailure for the caller's reply.
 */
#include "platform/backend/local/messaging.h"

#include <cstdio>

#include "platform/backend/local/chat_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/text_links.h"
#include "platform/common/message_text.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"

namespace local_backend::messaging {

using nlohmann::ordered_json;

// Milliseconds since the Unix epoch by the system clock, which can jump backwards when the time is
// set. Two calls may therefore return equal or falling values.
std::int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string ownKey(MethodContext& c) { return c.profile().settings().value("public-key", std::string()); }

// The display name wins when it is not empty; otherwise the "name" setting is used, and the result
// is empty if that is absent too.
std::string ownName(MethodContext& c) {
  const ordered_json settings = c.profile().settings();
  const std::string display = settings.value("display-name", std::string());
  return display.empty() ? settings.value("name", std::string()) : display;
}

// The same four inputs give the same id. The clock is part of the hash, so one text sent twice
// gets two ids as long as the clocks differ.
std::string messageId(const std::string& chatId, const std::string& from, std::int64_t clock, const std::string& text) {
  std::string input = chatId + from;
  // Adds the clock as eight bytes, highest first: 258 becomes six zero bytes, then 1 and 2. The
  // fixed width keeps the hash independent of the machine's byte order.
  for (int shift = 56; shift >= 0; shift -= 8) input.push_back(static_cast<char>((clock >> shift) & 0xff));
  input += text;
  return "0x" + keykit::toHex(keykit::keccak256(input));
}

// Clock 1700 and id "0xab" give sixty zeros, "1700" and "0xab". MessageStore cuts the text after
// exactly 64 digits, so the width here cannot change alone. Its pins pass the time of pinning as
// the clock.
std::string cursorOf(std::int64_t clock, const std::string& id) {
  char digits[80];
  std::snprintf(digits, sizeof digits, "%064lld", static_cast<long long>(clock));
  return digits + id;
}

ordered_json newChat(const std::string& id, const std::string& name, int chatType) {
  return ordered_json{{"id", id},
                      {"name", name},
                      {"chatType", chatType},
                      {"active", true},
                      {"timestamp", nowMs()},
                      {"lastClockValue", 0},
                      {"unviewedMessagesCount", 0},
                      {"unviewedMentionsCount", 0},
                      {"muted", false},
                      {"communityId", ""},
                      {"color", ""},
                      {"emoji", ""}};
}

// The whole text becomes one paragraph whose children follow the order of the pieces. A link's
// literal and its destination are the same text.
ordered_json parsedTextOf(const std::string& text) {
  ordered_json children = ordered_json::array();
  for (auto& piece : piecesOf(text)) {
    if (piece.link)
      children.push_back({{"type", "link"}, {"literal", piece.text}, {"destination", piece.text}});
    else
      children.push_back({{"type", ""}, {"literal", std::move(piece.text)}});
  }
  // An empty text still has its one plain child.
  if (children.empty()) children.push_back({{"type", ""}, {"literal", ""}});
  return ordered_json::array({{{"type", "paragraph"}, {"children", std::move(children)}}});
}

// Length is measured in UTF-16 units, not bytes, so a character outside the basic plane, such as
// most emoji, counts as two. A text of exactly the bound is accepted.
void refuseLongText(const std::string& text) {
  if (platform::utf16Length(text) > platform::kMaxMessageText)
    throw RpcFailure(kInvalidParams, "the text is longer than " + std::to_string(platform::kMaxMessageText) + " characters");
}

// Shortens where refuseLongText would throw, by the same UTF-16 measure. It expects UTF-8 and cuts
// only in front of a character's first byte, so no character is split.
std::string cutToTextBound(std::string text) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80 && byte < 0xC0) continue;  // inside a character
    // Four-byte characters need a surrogate pair. With one unit left, such a character is dropped
    // whole and the result ends one unit below the bound.
    const std::size_t width = byte >= 0xF0 ? 2 : 1;
    if (units + width > platform::kMaxMessageText) {
      text.resize(i);
      break;
    }
    units += width;
  }
  return text;
}

// Only builds the record; storing it is left to storeInChat. The length is checked first, so a
// refused text does not ask the store for a clock.
ordered_json textMessage(ChatStore& store, const std::string& chatId, const std::string& from, const std::string& text,
                         bool outgoing, int contentType) {
  refuseLongText(text);
  const std::int64_t clock = store.nextClock(chatId, nowMs());
  const auto sender = store.contact(from);
  // The id is hashed from the same clock and text that the record carries. An outgoing message
  // starts out as seen, so that the user's own words do not count as unread.
  return ordered_json{{"id", messageId(chatId, from, clock, text)},
                      {"chatId", chatId},
                      {"localChatId", chatId},
                      {"from", from},
                      {"alias", sender ? sender->value("alias", std::string()) : std::string()},
                      {"text", text},
                      {"parsedText", parsedTextOf(text)},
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

// Copies a few fields of the quoted message as they are now; later changes to that message do not
// reach the copy. If it is not in the store, only "responseTo" is set. Call it before the message
// is stored, as it changes just the record in hand.
void quote(ChatStore& store, ordered_json& message, const std::string& responseTo) {
  message["responseTo"] = responseTo;
  if (responseTo.empty()) return;
  if (auto quoted = store.message(responseTo)) {
    message["quotedMessage"] = ordered_json{{"from", quoted->value("from", std::string())},
                                            {"text", quoted->value("text", std::string())},
                                            {"parsedText", quoted->value("parsedText", ordered_json::array())},
                                            {"contentType", quoted->value("contentType", 1)},
                                            {"deleted", quoted->value("deleted", false)}};
  }
}

bool addressesUser(const ordered_json& chat) {
  return chat.is_object() && chat.value("chatType", 0) == 1 && !chat.value("muted", false);
}

// The message must carry a "clock". Returns the chat as written, which the caller should use from
// then on, since its own copy still has the old counters and last message.
ordered_json storeInChat(ChatStore& store, ordered_json chat, const ordered_json& message, bool unread) {
  store.putMessage(message);
  chat["active"] = true;
  chat["lastMessage"] = message;
  chat["lastClockValue"] = message["clock"];
  // The chat's time is that of its latest activity: chat lists order by it.
  if (message.contains("timestamp") && message["timestamp"].is_number_integer() &&
      message["timestamp"].get<std::int64_t>() > chat.value("timestamp", std::int64_t(0)))
    chat["timestamp"] = message["timestamp"];
  // In an unmuted one-to-one chat each unread message raises both counters: 2 and 2 become 3 and
  // 3. Elsewhere the second rises only for a message marked as mentioned.
  if (unread) {
    chat["unviewedMessagesCount"] = chat.value("unviewedMessagesCount", 0) + 1;
    if (addressesUser(chat) || message.value("mentioned", false))
      chat["unviewedMentionsCount"] = chat.value("unviewedMentionsCount", 0) + 1;
  }
  store.putChat(chat);
  return chat;
}

void storeOutgoingStatus(ChatStore& store, ordered_json message, const std::string& status) {
  message["outgoingStatus"] = status;
  store.putMessage(message);
  auto chat = store.chat(message.value("localChatId", std::string()));
  // The chat's copy is replaced only while this message is still its last one. Without the check,
  // a late status of an older message would push a newer one out of the chat's preview.
  if (!chat || !chat->contains("lastMessage") || (*chat)["lastMessage"].value("id", std::string()) != message["id"]) return;
  (*chat)["lastMessage"] = message;
  store.putChat(*chat);
}

ordered_json knownChat(ChatStore& store, const std::string& id) {
  auto chat = store.chat(id);
  if (!chat) throw RpcFailure(kDomainError, "chat not found: " + id);
  return *chat;
}

// A well-formed key without a stored contact gets a fresh record with an empty name, which is not
// saved here. Only a malformed key is an error.
ordered_json knownContact(ChatStore& store, const std::string& id) {
  if (!ChatStore::isPublicKey(id)) throw RpcFailure(kDomainError, "not a public key: " + id);
  auto contact = store.contact(id);
  return contact ? *contact : ChatStore::contactOf(id, "");
}

ordered_json contactsReply(const ordered_json& contact, ordered_json messages) {
  return ordered_json{{"contacts", ordered_json::array({contact})},
                      {"messages", std::move(messages)},
                      {"activityCenterNotifications", ordered_json::array()}};
}

// The id depends on the name, the current time and the members' ids in the order given. The chat
// is stored before it is returned.
ordered_json makeGroupChat(ChatStore& store, const std::string& name, ordered_json members) {
  std::string seed = "vx/group" + name + std::to_string(nowMs());
  for (const auto& member : members) seed += member.value("id", std::string());
  std::string id = "0x" + keykit::toHex(keykit::keccak256(seed));
  // Two groups of one name made in the same millisecond still get two ids.
  while (store.chat(id)) id = "0x" + keykit::toHex(keykit::keccak256(id));
  ordered_json chat = newChat(id, name, 3);
  chat["members"] = std::move(members);
  store.putChat(chat);
  return chat;
}

// Holds when the contact's id is exactly the key that peerKey gives for its display name. A
// contact without a display name does not qualify.
bool isSimulatedPeer(const ordered_json& contact) {
  const std::string name = contact.value("displayName", std::string());
  return !name.empty() && contact.value("id", std::string()) == ChatStore::peerKey(name);
}

ordered_json chatsAndMessages(const ordered_json& chat, ordered_json messages) {
  return ordered_json{{"chats", ordered_json::array({chat})}, {"messages", std::move(messages)}};
}

// The caller reads the chat into "before" ahead of its change and calls this afterwards. An
// unchanged chat sends no signal, nor does one that is gone; a chat that did not exist before
// counts as changed.
void announceChangedChat(MethodContext& c, ChatStore& store, const std::string& chatId,
                         const std::optional<ordered_json>& before) {
  const auto after = store.chat(chatId);
  if (after && after != before) c.signal("messages.new", ordered_json{{"chats", ordered_json::array({*after})}});
}

}  // namespace local_backend::messaging
