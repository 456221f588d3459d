// The records of the messenger as its replies and signals carry them: chats,
// messages and their ids, shared by the chat methods, the message methods and the
// simulated peers' actions, so that a peer's message reads exactly like a sent one.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace local_backend {

class ChatStore;
class MethodContext;

namespace messaging {

std::int64_t nowMs();
// The logged-in profile's chat key and the name its peers see.
std::string ownKey(MethodContext& c);
std::string ownName(MethodContext& c);
// "0x" + H(chatId ‖ from ‖ be64(clock) ‖ text).
std::string messageId(const std::string& chatId, const std::string& from, std::int64_t clock, const std::string& text);
// A page or pin cursor: the clock as 64 decimal digits, then the id.
std::string cursorOf(std::int64_t clock, const std::string& id);

nlohmann::ordered_json newChat(const std::string& id, const std::string& name, int chatType);
// Whether every message of the chat addresses the user: an unmuted one-to-one chat's do,
// so each of its unseen messages counts as a mention, as private messengers count
// direct messages; a group chat or channel counts only the messages that mention the
// user, as a muted one-to-one chat does.
bool addressesUser(const nlohmann::ordered_json& chat);
// The text as one paragraph: plain pieces, and a "link" child (literal and destination
// the link) for each http or https link in it.
nlohmann::ordered_json parsedTextOf(const std::string& text);
// Refuses (RpcFailure) a message text longer than platform::kMaxMessageText, whoever
// wrote it.
void refuseLongText(const std::string& text);
// The text cut to platform::kMaxMessageText UTF-16 units, never inside a character: for
// a simulated peer's answer that quotes a text of the bound.
std::string cutToTextBound(std::string text);
// A new message of the chat with the chat's next clock; outgoing messages are seen
// and "sending", a peer's are unseen. Refuses a text that is too long.
nlohmann::ordered_json textMessage(ChatStore& store, const std::string& chatId, const std::string& from,
                                   const std::string& text, bool outgoing, int contentType = 1);
// Sets the message's "responseTo" and, when the quoted message is stored, its quote.
void quote(ChatStore& store, nlohmann::ordered_json& message, const std::string& responseTo);
// Stores a message in its chat and makes it the chat's last message; the stored chat.
nlohmann::ordered_json storeInChat(ChatStore& store, nlohmann::ordered_json chat, const nlohmann::ordered_json& message,
                                   bool unread);
// Stores where an outgoing message ends up ("delivered", "expired"), in its row and as
// its chat's last message, while the reply still says "sending" and the signals walk
// the client there: the profile opened again shows what the signals told.
void storeOutgoingStatus(ChatStore& store, nlohmann::ordered_json message, const std::string& status);
// The stored chat, else -32000.
nlohmann::ordered_json knownChat(ChatStore& store, const std::string& id);
// The stored contact of a chat key, else a new record of it (not stored); -32000 for
// a text that is no chat key.
nlohmann::ordered_json knownContact(ChatStore& store, const std::string& id);
// {"contacts":[contact],"messages":[...],"activityCenterNotifications":[]}, the reply
// of the contact-request family.
nlohmann::ordered_json contactsReply(const nlohmann::ordered_json& contact,
                                     nlohmann::ordered_json messages = nlohmann::ordered_json::array());
// A new group chat of these members ({"id","admin"}), stored.
nlohmann::ordered_json makeGroupChat(ChatStore& store, const std::string& name, nlohmann::ordered_json members);
// A peer that the backend plays itself (Echo and the peers named by actions), as
// opposed to a chat key of someone else, such as another local profile.
bool isSimulatedPeer(const nlohmann::ordered_json& contact);

// {"chats":[chat],"messages":[...]} as "messages.new" and the send replies carry it.
nlohmann::ordered_json chatsAndMessages(const nlohmann::ordered_json& chat, nlohmann::ordered_json messages);

// A chat whose record changed with some of its messages (its last message, its unread
// counts) is told to the client as a backend tells of changed chats: a "messages.new"
// signal with the chat in its "chats". The reply to the change says only the messages.
// `before` is the record as it was; a record left as it was is not told.
void announceChangedChat(MethodContext& c, ChatStore& store, const std::string& chatId,
                         const std::optional<nlohmann::ordered_json>& before);

}  // namespace messaging
}  // namespace local_backend
