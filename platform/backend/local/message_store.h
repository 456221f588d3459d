// The stored history of the profile's chats as the message calls read it: pages of
// a chat newest first behind a cursor, the emoji reactions of messages, the pinned
// messages of a chat, and the read state with its unread counts. Messages, reactions
// and pins are rows of the profile's database beside the chats (ChatStore).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/local/chat_store.h"

namespace local_backend {

class ProfileDb;
class SqliteDb;

class MessageStore {
 public:
  explicit MessageStore(ProfileDb& profile);

  ChatStore& chats() { return m_chats; }

  struct Page {
    std::vector<nlohmann::ordered_json> items;
    std::string cursor;  // the next, older page starts after it; empty at the end
  };
  // Up to `limit` messages of the chat older than the cursor (all for an empty
  // cursor), newest first; the cursor is that of the page's oldest message, or empty
  // when no older message remains. An unreadable cursor gives an empty page.
  Page page(const std::string& chatId, const std::string& cursor, std::int64_t limit);
  // The sender's newest message in the chat that is not deleted.
  std::optional<nlohmann::ordered_json> lastMessageFrom(const std::string& chatId, const std::string& from);
  // The chat's newest message that is not deleted, whoever sent it.
  std::optional<nlohmann::ordered_json> lastMessage(const std::string& chatId);
  std::optional<std::int64_t> oldestClock(const std::string& chatId);

  // Reactions: {"id","clock","chatId","localChatId","from","messageId","emoji"}.
  std::vector<nlohmann::ordered_json> reactionsOf(const std::string& messageId);
  std::vector<nlohmann::ordered_json> reactionsOf(const std::vector<nlohmann::ordered_json>& messages);
  // Stores the reaction of `from` to the message (one per sender and emoji).
  nlohmann::ordered_json addReaction(const nlohmann::ordered_json& message, const std::string& from,
                                     const std::string& emoji, std::int64_t clock);
  std::optional<nlohmann::ordered_json> reaction(const std::string& id);
  void removeReaction(const std::string& id);

  // Pins, newest pin first: {"message","pinnedAt","pinnedBy"}.
  Page pins(const std::string& chatId, const std::string& cursor, std::int64_t limit);
  bool isPinned(const std::string& messageId);
  void pin(const nlohmann::ordered_json& message, const std::string& by, std::int64_t at);
  void unpin(const nlohmann::ordered_json& message);

  // The id of the chat's oldest unseen message, or empty.
  std::string firstUnseen(const std::string& chatId);
  struct Counts {
    std::int64_t messages = 0;
    std::int64_t mentions = 0;
  };
  Counts unseen(const std::string& chatId);
  // Marks these messages of the chat seen; the counts of those that were unseen.
  Counts markSeen(const std::string& chatId, const std::vector<std::string>& ids);
  void markAllSeen(const std::string& chatId);
  // Marks the message and the newer messages of others unseen.
  void markUnseenFrom(const nlohmann::ordered_json& message, const std::string& ownKey);
  // Writes the chat's unread counters from its messages; the chat as stored.
  nlohmann::ordered_json refreshCounts(const std::string& chatId);

  // A deleted message keeps its place in its chat without its content; its
  // reactions and pin go.
  nlohmann::ordered_json markDeleted(nlohmann::ordered_json message, const std::string& by);

 private:
  SqliteDb& db();

  ProfileDb& m_profile;
  ChatStore m_chats;
};

}  // namespace local_backend
