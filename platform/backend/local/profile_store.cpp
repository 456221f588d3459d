/*
 * Keeps one JSON record per profile in a single SQLite table. Writers serialise the record to text
 * and readers parse it again, so whatever put stores must be a JSON object to be seen by accounts
 * or account. The position column, set only when a key is first inserted, gives the list its
 * order.
 */
#include "platform/backend/local/profile_store.h"

#include <cctype>
#include <cstdio>

namespace local_backend {

using nlohmann::ordered_json;

bool isKeyUid(const std::string& text) {
  // 66 is the two characters of the prefix plus 64 digits. The digits may be of either case, but
  // an "0X" prefix is refused.
  if (text.size() != 66 || text.compare(0, 2, "0x") != 0) return false;
  for (size_t i = 2; i < text.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

ProfileStore::ProfileStore(const std::string& path) : m_db(path) {
  m_db.exec("CREATE TABLE IF NOT EXISTS profiles (key_uid TEXT PRIMARY KEY, position INTEGER NOT NULL, "
            "record TEXT NOT NULL)");
}

ordered_json ProfileStore::accounts() {
  ordered_json out = ordered_json::array();
  // A row that cannot be read is skipped with a warning, so that one damaged record
  // does not hide every other profile from the login screen.
  m_db.run("SELECT key_uid, record FROM profiles ORDER BY position", {}, [&](const SqliteDb::Row& row) {
    // With exceptions off, unreadable text parses to a discarded value, which is_object then
    // rejects along with arrays, numbers and null.
    auto record = ordered_json::parse(row.text(1), nullptr, false);
    if (record.is_object()) {
      out.push_back(std::move(record));
    } else {
      std::fprintf(stderr, "WRN local-backend: skipping an unreadable profile record key_uid=%s\n",
                   row.text(0).c_str());
    }
  });
  return out;
}

std::optional<ordered_json> ProfileStore::account(const std::string& keyUid) {
  std::optional<ordered_json> out;
  m_db.run("SELECT record FROM profiles WHERE key_uid = ?", {keyUid}, [&](const SqliteDb::Row& row) {
    auto record = ordered_json::parse(row.text(0), nullptr, false);
    if (record.is_object()) out = std::move(record);
  });
  return out;
}

void ProfileStore::put(const std::string& keyUid, const ordered_json& account) {
  // A new key goes one past the highest position: after 1, 2 and 5 it gets 6, and in an empty
  // table it gets 1. An existing key has only its record replaced, so updating a profile does not
  // move it in the list.
  m_db.run("INSERT INTO profiles (key_uid, position, record) VALUES (?, "
           "(SELECT COALESCE(MAX(position), 0) + 1 FROM profiles), ?) "
           "ON CONFLICT(key_uid) DO UPDATE SET record = excluded.record",
           {keyUid, account.dump()});
}

bool ProfileStore::remove(const std::string& keyUid) {
  bool found = false;
  // The row is looked for first because run does not report how many rows a DELETE touched.
  m_db.run("SELECT 1 FROM profiles WHERE key_uid = ?", {keyUid}, [&](const SqliteDb::Row&) { found = true; });
  m_db.run("DELETE FROM profiles WHERE key_uid = ?", {keyUid});
  return found;
}

}  // namespace local_backend
