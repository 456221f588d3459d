#include "platform/backend/local/message_search.h"

#include "platform/backend/local/sqlite_db.h"

namespace local_backend {

using nlohmann::ordered_json;

namespace {

// The text a message is found by: its "text", empty when it has none.
#define VX_BODY_OF(json) "coalesce(json_extract(" json ", '$.text'), '')"

// The number of code points of a UTF-8 text.
std::size_t codePoints(const std::string& text) {
  std::size_t count = 0;
  for (const unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

// The term as one FTS5 phrase: quoted, its quotes doubled, so that no character of
// it is read as query syntax.
std::string phraseOf(const std::string& term) {
  std::string phrase = "\"";
  for (const char c : term) {
    if (c == '"') phrase += '"';
    phrase += c;
  }
  return phrase + '"';
}

// The term as a LIKE pattern that matches it anywhere, its wildcards escaped.
std::string likePatternOf(const std::string& term) {
  std::string pattern = "%";
  for (const char c : term) {
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  return pattern + '%';
}

}  // namespace

void addMessageSearchIndex(SqliteDb& db) {
  db.exec("CREATE VIRTUAL TABLE message_search USING fts5(body, tokenize = 'trigram')");
  db.exec("INSERT INTO message_search (rowid, body) SELECT rowid, " VX_BODY_OF("json") " FROM messages WHERE deleted = 0");
  db.exec(
      "CREATE TRIGGER message_search_added AFTER INSERT ON messages WHEN new.deleted = 0 BEGIN "
      "INSERT INTO message_search (rowid, body) VALUES (new.rowid, " VX_BODY_OF("new.json") "); "
      "END");
  db.exec(
      "CREATE TRIGGER message_search_removed AFTER DELETE ON messages BEGIN "
      "DELETE FROM message_search WHERE rowid = old.rowid; "
      "END");
  db.exec(
      "CREATE TRIGGER message_search_changed AFTER UPDATE OF json, deleted ON messages BEGIN "
      "DELETE FROM message_search WHERE rowid = old.rowid; "
      "INSERT INTO message_search (rowid, body) SELECT new.rowid, " VX_BODY_OF("new.json") " WHERE new.deleted = 0; "
      "END");
}

std::vector<ordered_json> searchMessages(SqliteDb& db, const MessageSearchQuery& query) {
  std::vector<ordered_json> found;
  if (query.term.empty() || query.chatIds.empty() || query.limit == 0) return found;
  ordered_json chatIds = ordered_json::array();
  for (const auto& id : query.chatIds) chatIds.push_back(id);
  const auto keep = [&](const SqliteDb::Row& row) {
    ordered_json message = ordered_json::parse(row.text(0));
    // The index and LIKE both ignore case; a case-sensitive search keeps exact matches.
    if (query.caseSensitive && message.value("text", std::string()).find(query.term) == std::string::npos) return;
    found.push_back(std::move(message));
  };
  const long long limit = static_cast<long long>(query.limit);
  if (codePoints(query.term) >= 3) {
    db.run(
        "SELECT m.json FROM message_search s JOIN messages m ON m.rowid = s.rowid "
        "WHERE message_search MATCH ?1 AND m.deleted = 0 AND m.local_chat_id IN (SELECT value FROM json_each(?2)) "
        "ORDER BY m.clock DESC, m.id DESC LIMIT ?3",
        {phraseOf(query.term), chatIds.dump(), limit}, keep);
  } else {
    db.run(
        "SELECT json FROM messages WHERE local_chat_id IN (SELECT value FROM json_each(?2)) AND deleted = 0 AND "
        VX_BODY_OF("json") " LIKE ?1 ESCAPE '\\' ORDER BY clock DESC, id DESC LIMIT ?3",
        {likePatternOf(query.term), chatIds.dump(), limit}, keep);
  }
  return found;
}

}  // namespace local_backend
