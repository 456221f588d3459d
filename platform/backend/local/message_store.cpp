/*
 * Reads and writes the messages, reactions and pins of one profile with direct SQL, while changes
 * to a message's JSON mostly go through ChatStore's putMessage. History and pins are paged alike:
 * rows are ordered by a (time, id) pair, and the last row returned becomes the cursor from which
 * the next call resumes. The calls that change read state touch message rows but do not write the
 * chat record, so refreshCounts has to run after them to bring the chat's counters up to date.
 * Lookups that find nothing give an empty optional, string or page, not an error.
 */
#include "platform/backend/local/message_store.h"

#include <algorithm>
#include <charconv>

#include "platform/backend/local/messaging.h"
#include "platform/backend/local/profile_db.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"

namespace local_backend {

using nlohmann::ordered_json;

namespace {

// The width of the zero-padded time at the front of a cursor. It has to equal the 64 in
// messaging::cursorOf, or readCursor would split the time from the id at the wrong place.
constexpr std::size_t kClockDigits = 64;
constexpr std::int64_t kMaxPage = 1000;

// The (clock, id) a cursor stands for; nullopt for a text that is none of ours.
std::optional<std::pair<std::int64_t, std::string>> readCursor(const std::string& cursor) {
  // At least one character of id must follow the digits, so the empty string and a bare time are
  // both refused.
  if (cursor.size() <= kClockDigits) return std::nullopt;
  const char* begin = cursor.data();
  const char* end = begin + kClockDigits;
  if (!std::all_of(begin, end, [](char ch) { return ch >= '0' && ch <= '9'; })) return std::nullopt;
  // 64 digits may exceed the clock's range: skip the leading zeros first.
  while (begin + 1 < end && *begin == '0') ++begin;
  // For a clock of 1700 the text holds sixty zeros and then 1700; begin now stands on the 1. A
  // clock of 0 keeps its last zero, so that there is still a digit to read.
  std::int64_t clock = 0;
  const auto [stop, error] = std::from_chars(begin, end, clock);
  // A number beyond 64 bits sets the error and is refused like any other malformed cursor, rather
  // than wrapping to some other position.
  if (error != std::errc() || stop != end) return std::nullopt;
  return std::make_pair(clock, cursor.substr(kClockDigits));
}

// A negative limit becomes 0, which the callers answer with an empty page before any query; 5000
// becomes 1000. The bound also keeps the size + 1 of the queries far from overflow.
std::int64_t pageSize(std::int64_t limit) { return std::clamp<std::int64_t>(limit, 0, kMaxPage); }

ordered_json parsed(const std::string& text) { return ordered_json::parse(text); }

}  // namespace

// The profile is held by reference and also handed to the chat store, so it must outlive this
// object.
MessageStore::MessageStore(ProfileDb& profile) : m_profile(profile), m_chats(profile) {}

SqliteDb& MessageStore::db() { return m_profile.db(); }

// Deleted messages are not filtered out here, so they still take their place in a page. With a
// limit of 20 up to 21 rows are read; if the 21st exists it is dropped, and the cursor is made
// from the 20th.
MessageStore::Page MessageStore::page(const std::string& chatId, const std::string& cursor, std::int64_t limit) {
  Page page;
  const long long size = pageSize(limit);
  if (size == 0) return page;
  std::vector<ordered_json> rows;
  const auto collect = [&](const SqliteDb::Row& row) { rows.push_back(parsed(row.text(0))); };
  // One row more than asked tells whether an older page remains.
  if (cursor.empty()) {
    db().run("SELECT json FROM messages WHERE local_chat_id = ? ORDER BY clock DESC, id DESC LIMIT ?",
             {chatId, size + 1}, collect);
  } else {
    const auto position = readCursor(cursor);
    if (!position) return page;
    const long long clock = position->first;
    // The pair is compared as a whole, clock first and id second. After a cursor of (5, "b") the
    // next page may start with (5, "a"), so messages sharing a clock are neither skipped nor
    // repeated across pages. The ORDER BY must use the same two columns in the same direction.
    db().run(
        "SELECT json FROM messages WHERE local_chat_id = ? AND (clock, id) < (?, ?) ORDER BY clock DESC, id DESC LIMIT ?",
        {chatId, clock, position->second, size + 1}, collect);
  }
  const bool more = static_cast<long long>(rows.size()) > size;
  // The extra row must go before the cursor is made. The next query takes only rows strictly below
  // the cursor, so a cursor of the extra row would lose that message between the two pages.
  if (more) rows.pop_back();
  if (more && !rows.empty())
    page.cursor = messaging::cursorOf(rows.back().value("clock", std::int64_t{0}), rows.back().value("id", std::string()));
  page.items = std::move(rows);
  return page;
}

// An empty sender switches the sender condition off, which is how lastMessage asks for anyone's
// message. The sender is bound twice because the statement has two separate placeholders for it.
std::optional<ordered_json> MessageStore::lastMessageFrom(const std::string& chatId, const std::string& from) {
  std::optional<ordered_json> found;
  db().run(
      "SELECT json FROM messages WHERE local_chat_id = ? AND deleted = 0 AND "
      "(? = '' OR json_extract(json, '$.from') = ?) ORDER BY clock DESC, id DESC LIMIT 1",
      {chatId, from, from}, [&](const SqliteDb::Row& row) { found = parsed(row.text(0)); });
  return found;
}

std::optional<ordered_json> MessageStore::lastMessage(const std::string& chatId) { return lastMessageFrom(chatId, ""); }

std::optional<std::int64_t> MessageStore::oldestClock(const std::string& chatId) {
  std::optional<std::int64_t> clock;
  // The chat's end of the (local_chat_id, clock, id) index: no row is read but that one.
  db().run("SELECT clock FROM messages WHERE local_chat_id = ? ORDER BY clock, id LIMIT 1", {chatId},
           [&](const SqliteDb::Row& row) { clock = row.integer(0); });
  return clock;
}

std::vector<ordered_json> MessageStore::reactionsOf(const std::string& messageId) {
  std::vector<ordered_json> out;
  db().run("SELECT json FROM reactions WHERE message_id = ? ORDER BY clock, id", {messageId},
           [&](const SqliteDb::Row& row) { out.push_back(parsed(row.text(0))); });
  return out;
}

// Runs one query per message. The result follows the order of the messages given, and within one
// message the reactions go from oldest to newest.
std::vector<ordered_json> MessageStore::reactionsOf(const std::vector<ordered_json>& messages) {
  std::vector<ordered_json> out;
  for (const auto& message : messages)
    for (auto& reaction : reactionsOf(message.value("id", std::string()))) out.push_back(std::move(reaction));
  return out;
}

// The id is a hash of the message, the sender and the emoji, so the same reaction sent again
// arrives at the same id. The insert then conflicts and only renews the clock and the JSON,
// leaving a single row; another emoji from the same sender gets its own. The clock must stay out
// of the hash for this to hold.
ordered_json MessageStore::addReaction(const ordered_json& message, const std::string& from, const std::string& emoji,
                                       std::int64_t clock) {
  const std::string messageId = message.value("id", std::string());
  const std::string id = "0x" + keykit::toHex(keykit::keccak256("vx/reaction" + messageId + from + emoji));
  ordered_json reaction{{"id", id},
                        {"clock", clock},
                        {"chatId", message.value("chatId", std::string())},
                        {"localChatId", message.value("localChatId", std::string())},
                        {"from", from},
                        {"messageId", messageId},
                        {"emoji", emoji}};
  db().run(
      "INSERT INTO reactions (id, local_chat_id, message_id, clock, json) VALUES (?, ?, ?, ?, ?) "
      "ON CONFLICT(id) DO UPDATE SET clock = excluded.clock, json = excluded.json",
      {id, reaction["localChatId"].get<std::string>(), messageId, static_cast<long long>(clock), reaction.dump()});
  return reaction;
}

std::optional<ordered_json> MessageStore::reaction(const std::string& id) {
  std::optional<ordered_json> found;
  db().run("SELECT json FROM reactions WHERE id = ?", {id}, [&](const SqliteDb::Row& row) { found = parsed(row.text(0)); });
  return found;
}

void MessageStore::removeReaction(const std::string& id) { db().run("DELETE FROM reactions WHERE id = ?", {id}); }

// Works as page does, with the time of pinning in the place of the message's clock. The join
// leaves out a pin whose message is not in the messages table.
MessageStore::Page MessageStore::pins(const std::string& chatId, const std::string& cursor, std::int64_t limit) {
  Page page;
  const long long size = pageSize(limit);
  if (size == 0) return page;
  struct Row {
    std::int64_t at;
    std::string by;
    std::string messageJson;
  };
  std::vector<Row> rows;
  const auto collect = [&](const SqliteDb::Row& row) { rows.push_back({row.integer(0), row.text(1), row.text(2)}); };
  const char* head =
      "SELECT p.pinned_at, p.pinned_by, m.json, p.message_id FROM pins p JOIN messages m ON m.id = p.message_id "
      "WHERE p.local_chat_id = ? ";
  if (cursor.empty()) {
    db().run((std::string(head) + "ORDER BY p.pinned_at DESC, p.message_id DESC LIMIT ?").c_str(), {chatId, size + 1},
             collect);
  } else {
    const auto position = readCursor(cursor);
    if (!position) return page;
    const long long at = position->first;
    db().run((std::string(head) +
              "AND (p.pinned_at, p.message_id) < (?, ?) ORDER BY p.pinned_at DESC, p.message_id DESC LIMIT ?")
                 .c_str(),
             {chatId, at, position->second, size + 1}, collect);
  }
  const bool more = static_cast<long long>(rows.size()) > size;
  if (more) rows.pop_back();
  // Items are built only after the extra row is dropped, one for each remaining row in the same
  // order. The cursor below relies on this when it takes the time from the last row and the id
  // from the last item.
  for (auto& row : rows)
    page.items.push_back(ordered_json{{"message", parsed(row.messageJson)}, {"pinnedAt", row.at}, {"pinnedBy", row.by}});
  if (more && !page.items.empty())
    page.cursor = messaging::cursorOf(rows.back().at, page.items.back()["message"].value("id", std::string()));
  return page;
}

bool MessageStore::isPinned(const std::string& messageId) {
  bool pinned = false;
  db().run("SELECT 1 FROM pins WHERE message_id = ?", {messageId}, [&](const SqliteDb::Row&) { pinned = true; });
  return pinned;
}

// A pin is kept in two places that must agree: the pins row, which orders the list and answers
// isPinned, and the "pinnedBy" key in the message itself. Pinning again replaces the time and the
// name, which moves the message to the front of the list if the time is newer. The whole record
// passed in goes to putMessage, not just the changed key.
void MessageStore::pin(const ordered_json& message, const std::string& by, std::int64_t at) {
  db().run(
      "INSERT INTO pins (message_id, local_chat_id, pinned_at, pinned_by) VALUES (?, ?, ?, ?) "
      "ON CONFLICT(message_id) DO UPDATE SET pinned_at = excluded.pinned_at, pinned_by = excluded.pinned_by",
      {message.value("id", std::string()), message.value("localChatId", std::string()), static_cast<long long>(at), by});
  ordered_json stored = message;
  stored["pinnedBy"] = by;
  m_chats.putMessage(stored);
}

void MessageStore::unpin(const ordered_json& message) {
  db().run("DELETE FROM pins WHERE message_id = ?", {message.value("id", std::string())});
  ordered_json stored = message;
  stored.erase("pinnedBy");
  m_chats.putMessage(stored);
}

namespace {
// The unseen, not deleted messages of a chat: the terms of the partial index of
// unseen messages, so that it answers.
constexpr const char* kUnseen = "local_chat_id = ? AND seen = 0 AND deleted = 0";
}  // namespace

std::string MessageStore::firstUnseen(const std::string& chatId) {
  std::string id;
  db().run((std::string("SELECT id FROM messages WHERE ") + kUnseen + " ORDER BY clock, id LIMIT 1").c_str(), {chatId},
           [&](const SqliteDb::Row& row) { id = row.text(0); });
  return id;
}

// A chat without a row in the counts table leaves both counters at 0.
MessageStore::Counts MessageStore::unseen(const std::string& chatId) {
  Counts counts;
  // Kept by the triggers on the messages table with every change of a message.
  db().run("SELECT messages, mentions FROM unseen_counts WHERE local_chat_id = ?", {chatId},
           [&](const SqliteDb::Row& row) {
             counts.messages = row.integer(0);
             counts.mentions = row.integer(1);
           });
  return counts;
}

// The counts cover only what this call changed, not what remains unseen. Given three ids of which
// one is already seen and one belongs to another chat, it reports one message.
MessageStore::Counts MessageStore::markSeen(const std::string& chatId, const std::vector<std::string>& ids) {
  Counts counts;
  for (const auto& id : ids) {
    std::optional<ordered_json> message;
    // The id is bound before the chat because kUnseen, with its own placeholder, is appended after
    // the id condition.
    db().run((std::string("SELECT json FROM messages WHERE id = ? AND ") + kUnseen).c_str(), {id, chatId},
             [&](const SqliteDb::Row& row) { message = parsed(row.text(0)); });
    if (!message) continue;
    ++counts.messages;
    if (message->value("mentioned", false)) ++counts.mentions;
    (*message)["seen"] = true;
    m_chats.putMessage(*message);
  }
  return counts;
}

void MessageStore::markAllSeen(const std::string& chatId) {
  // The seen column and the "seen" key in the JSON hold the same fact and are changed in one
  // statement. The inner json('true') stores a JSON boolean; a plain 'true' would be stored as a
  // string.
  db().run((std::string("UPDATE messages SET seen = 1, json = json_set(json, '$.seen', json('true')) WHERE ") + kUnseen)
               .c_str(),
           {chatId});
}

// From (10, "b") on, a message at (10, "a") stays as it is, while (11, "a") becomes unseen if
// someone else sent it. The user's own newer messages are passed over, but the chosen message is
// marked even when it is the user's own.
void MessageStore::markUnseenFrom(const ordered_json& message, const std::string& ownKey) {
  const std::string id = message.value("id", std::string());
  const long long clock = message.value("clock", std::int64_t{0});
  db().run(
      "UPDATE messages SET seen = 0, json = json_set(json, '$.seen', json('false')) WHERE local_chat_id = ? AND "
      "deleted = 0 AND (clock, id) >= (?, ?) AND (id = ? OR json_extract(json, '$.from') != ?)",
      {message.value("localChatId", std::string()), clock, id, id, ownKey});
}

// Returns a null JSON value for an unknown chat, so callers must check before reading fields. With
// 4 unseen messages, 1 of them a mention, an unmuted one-to-one chat gets 4 and 4, and a group
// chat 4 and 1.
ordered_json MessageStore::refreshCounts(const std::string& chatId) {
  auto chat = m_chats.chat(chatId);
  if (!chat) return nullptr;
  const Counts counts = unseen(chatId);
  (*chat)["unviewedMessagesCount"] = counts.messages;
  // Each unseen message of a one-to-one chat addresses the user: a mention.
  (*chat)["unviewedMentionsCount"] = messaging::addressesUser(*chat) ? counts.messages : counts.mentions;
  if (chat->contains("lastMessage")) {
    // The chat carries a full copy of its last message, which would go on showing the old state
    // after the message changed. If the message can no longer be found, the copy is left alone.
    if (auto last = m_chats.message((*chat)["lastMessage"].value("id", std::string()))) (*chat)["lastMessage"] = *last;
  }
  m_chats.putChat(*chat);
  return *chat;
}

// The row is rewritten rather than removed, so page still returns it and cursors made from it stay
// valid. Setting "seen" as well as "deleted" keeps it from counting as unread. The chat's copy of
// its last message is not touched here; refreshCounts renews it.
ordered_json MessageStore::markDeleted(ordered_json message, const std::string& by) {
  const std::string id = message.value("id", std::string());
  db().run("DELETE FROM reactions WHERE message_id = ?", {id});
  db().run("DELETE FROM pins WHERE message_id = ?", {id});
  message["deleted"] = true;
  message["deletedBy"] = by;
  message["text"] = "";
  message["parsedText"] = ordered_json::array();
  message["seen"] = true;
  message.erase("pinnedBy");
  m_chats.putMessage(message);
  return message;
}

}  // namespace local_backend
