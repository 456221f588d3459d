// The full-text index of the stored messages' texts and the search over it. The
// index is an FTS5 table of trigrams beside the messages, so that any part of a word
// is found, case-insensitively, without reading every message; triggers on the
// messages table keep it in step as messages are stored, edited, deleted and removed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace local_backend {

class SqliteDb;

// Makes the index of a profile's messages table and fills it from the messages it
// already holds (a step of the messages tables' upgrade).
void addMessageSearchIndex(SqliteDb& db);

struct MessageSearchQuery {
  std::vector<std::string> chatIds;
  std::string term;
  bool caseSensitive = false;
  std::size_t limit = 500;
};

// The messages of those chats whose text holds the term (deleted ones aside), newest
// first, at most `limit`. A term shorter than a trigram is looked for in those chats'
// texts directly.
std::vector<nlohmann::ordered_json> searchMessages(SqliteDb& db, const MessageSearchQuery& query);

}  // namespace local_backend
