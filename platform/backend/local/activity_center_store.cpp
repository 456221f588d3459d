/*
 * Keeps the activity center's notifications in the profile's SQLite database, each as JSON beside
 * columns for its type, timestamp and flags. Once a row is stored, the columns decide: changes to
 * read, accepted and dismissed update only them, and reading lays them over the JSON. Listing and
 * counting share one filter, and a page returns a cursor from which the next call goes on. A
 * separate one-row table holds whether the user has seen the center, and storing a notification
 * resets it. The constructor creates both tables, so the other methods rely on them being there.
 */
#include "platform/backend/local/activity_center_store.h"

#include <algorithm>
#include <cstdio>

#include "platform/backend/local/profile_db.h"

namespace local_backend {

using nlohmann::ordered_json;

namespace {

// A missing member or one of another type counts as false, where the library's value() would throw
// on a wrong type. put can therefore take notifications that leave out flags.
bool flagOf(const ordered_json& record, const char* key) {
  const auto found = record.find(key);
  return found != record.end() && found->is_boolean() && found->get<bool>();
}

std::int64_t integerOf(const ordered_json& record, const char* key) {
  const auto found = record.find(key);
  return found != record.end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
}

// The record as stored, with the flags of the columns.
ordered_json recordOf(const SqliteDb::Row& row) {
  // Relies on the column order json, read, accepted, dismissed. Each SELECT that feeds this must
  // begin with these four; page adds its own columns after them.
  ordered_json record = ordered_json::parse(row.view(0));
  record["read"] = row.integer(1) != 0;
  record["accepted"] = row.integer(2) != 0;
  record["dismissed"] = row.integer(3) != 0;
  return record;
}

// " AND type IN (?, ...)" with the types bound, and the read filter.
std::string filterOf(const std::vector<std::int64_t>& types, std::int64_t readType,
                     std::vector<SqliteDb::Value>& binds) {
  // The binds are appended in the order of the placeholders, so this must run before the caller
  // adds values for anything later in the statement.
  std::string sql = " AND type IN (";
  for (std::size_t i = 0; i < types.size(); ++i) {
    sql += i == 0 ? "?" : ", ?";
    binds.emplace_back(static_cast<long long>(types[i]));
  }
  sql += ")";
  // 1 keeps the read ones, 2 the unread ones, and any other value applies no filter.
  if (readType == 1) sql += " AND read = 1";
  if (readType == 2) sql += " AND read = 0";
  return sql;
}

}  // namespace

ActivityCenterStore::ActivityCenterStore(ProfileDb& profile) : m_profile(profile) {
  SqliteDb& db = m_profile.db();
  db.exec(
      "CREATE TABLE IF NOT EXISTS activity_center (id TEXT PRIMARY KEY, type INTEGER NOT NULL, timestamp INTEGER NOT "
      "NULL, read INTEGER NOT NULL, accepted INTEGER NOT NULL, dismissed INTEGER NOT NULL, deleted INTEGER NOT NULL, "
      "json TEXT NOT NULL)");
  // Matches the order in which page reads, with the id deciding between equal timestamps.
  db.exec("CREATE INDEX IF NOT EXISTS activity_center_newest ON activity_center (timestamp DESC, id DESC)");
  db.exec("CREATE TABLE IF NOT EXISTS activity_center_state (one INTEGER PRIMARY KEY CHECK (one = 1), has_seen INTEGER NOT NULL)");
  // A new profile starts as seen. On later constructions the row exists and the insert is ignored,
  // so the stored state survives.
  db.exec("INSERT OR IGNORE INTO activity_center_state (one, has_seen) VALUES (1, 1)");
}

// Timestamp 1700 with id "0xab" gives "00000000000000001700:0xab". page splits at the first colon,
// so the timestamp has to come first.
std::string ActivityCenterStore::cursorOf(std::int64_t timestamp, const std::string& id) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%020lld", static_cast<long long>(timestamp));
  return std::string(digits) + ":" + id;
}

// Storing an id again replaces the whole row, flags included: a notification already read becomes
// unread unless the new record says "read": true.
void ActivityCenterStore::put(const ordered_json& notification) {
  const std::string id = notification.value("id", std::string());
  m_profile.db().run(
      "INSERT OR REPLACE INTO activity_center (id, type, timestamp, read, accepted, dismissed, deleted, json) VALUES "
      "(?, ?, ?, ?, ?, ?, ?, ?)",
      {id, static_cast<long long>(integerOf(notification, "type")),
       static_cast<long long>(integerOf(notification, "timestamp")), static_cast<long long>(flagOf(notification, "read")),
       static_cast<long long>(flagOf(notification, "accepted")), static_cast<long long>(flagOf(notification, "dismissed")),
       static_cast<long long>(flagOf(notification, "deleted")), notification.dump()});
  setSeen(false);
}

std::vector<ordered_json> ActivityCenterStore::answerRequestsFrom(const std::string& author, bool accepted) {
  // The ids are collected first and changed afterwards, so the table is not updated while the
  // SELECT is still running over it.
  std::vector<std::string> ids;
  m_profile.db().run(
      "SELECT id FROM activity_center WHERE type = 5 AND accepted = 0 AND dismissed = 0 AND deleted = 0 AND "
      "json_extract(json, '$.author') = ?",
      {author}, [&](const SqliteDb::Row& row) { ids.push_back(row.text(0)); });
  std::vector<ordered_json> answered;
  for (const std::string& id : ids) {
    // The record is read again after the change, so the caller gets it with its new flags.
    if (accepted ? accept(id) : dismiss(id))
      if (auto record = find(id)) answered.push_back(std::move(*record));
  }
  return answered;
}

// Does not look at the deleted column, unlike page and counts, so a row marked there is still
// found by its id.
std::optional<ordered_json> ActivityCenterStore::find(const std::string& id) {
  std::optional<ordered_json> found;
  m_profile.db().run("SELECT json, read, accepted, dismissed FROM activity_center WHERE id = ?", {id},
                     [&](const SqliteDb::Row& row) { found = recordOf(row); });
  return found;
}

// Returns now, or one more than the newest stored timestamp if that is higher: with now 1000 and a
// newest of 1004 it gives 1005. Nothing is reserved, so the notification must be put before the
// next one asks.
std::int64_t ActivityCenterStore::nextTimestamp(std::int64_t now) {
  std::int64_t newest = now - 1;
  m_profile.db().run("SELECT max(timestamp) FROM activity_center", {},
                     [&](const SqliteDb::Row& row) { newest = std::max<std::int64_t>(newest, row.integer(0)); });
  return std::max(now, newest + 1);
}

ActivityCenterStore::Page ActivityCenterStore::page(const std::vector<std::int64_t>& types, std::int64_t readType,
                                                    const std::string& cursor, std::int64_t limit) {
  Page page;
  if (types.empty() || limit <= 0) return page;
  std::vector<SqliteDb::Value> binds;
  std::string sql = "SELECT json, read, accepted, dismissed, timestamp, id FROM activity_center WHERE deleted = 0" +
                    filterOf(types, readType, binds);
  // The cursor names the last notification shown: the page goes on below it.
  const auto colon = cursor.find(':');
  // A cursor without a colon, or with nothing before it, starts at the newest notification. One
  // whose first part is no number gives an empty page.
  if (colon != std::string::npos && colon > 0) {
    long long timestamp = 0;
    try {
      timestamp = std::stoll(cursor.substr(0, colon));
    } catch (...) {
      return page;
    }
    // The id settles ties, so notifications with equal timestamps are neither repeated nor skipped
    // between pages.
    sql += " AND (timestamp < ? OR (timestamp = ? AND id < ?))";
    binds.emplace_back(timestamp);
    binds.emplace_back(timestamp);
    binds.emplace_back(cursor.substr(colon + 1));
  }
  sql += " ORDER BY timestamp DESC, id DESC LIMIT ?";
  // One row more than asked for shows whether another page exists. With limit 2 and three matches,
  // the third only sets more, and the cursor names the second; without a third the cursor stays
  // empty.
  binds.emplace_back(static_cast<long long>(limit + 1));
  std::int64_t lastTimestamp = 0;
  std::string lastId;
  bool more = false;
  m_profile.db().run(sql.c_str(), binds, [&](const SqliteDb::Row& row) {
    if (static_cast<std::int64_t>(page.notifications.size()) == limit) {
      more = true;
      return;
    }
    page.notifications.push_back(recordOf(row));
    lastTimestamp = row.integer(4);
    lastId = row.text(5);
  });
  if (more) page.cursor = cursorOf(lastTimestamp, lastId);
  return page;
}

ordered_json ActivityCenterStore::counts(const std::vector<std::int64_t>& types, std::int64_t readType) {
  ordered_json counts = ordered_json::object();
  // Types without a matching row are missing from the grouped result, so they are set to 0 first.
  // Types 3 and 4 with two rows of type 3 give {"3": 2, "4": 0}.
  for (const auto type : types) counts[std::to_string(type)] = 0;
  if (types.empty()) return counts;
  std::vector<SqliteDb::Value> binds;
  const std::string sql = "SELECT type, count(*) FROM activity_center WHERE deleted = 0" +
                          filterOf(types, readType, binds) + " GROUP BY type";
  m_profile.db().run(sql.c_str(), binds, [&](const SqliteDb::Row& row) {
    counts[std::to_string(row.integer(0))] = row.integer(1);
  });
  return counts;
}

// A column name cannot be bound as a parameter, so it is joined into the SQL and must be a literal
// from this code, never input. An unknown id changes no row and raises no error.
void ActivityCenterStore::setFlag(const char* column, const std::string& id, bool value) {
  const std::string sql = std::string("UPDATE activity_center SET ") + column + " = ? WHERE id = ?";
  m_profile.db().run(sql.c_str(), {static_cast<long long>(value), id});
}

void ActivityCenterStore::setRead(const std::vector<std::string>& ids, bool read) {
  for (const auto& id : ids) setFlag("read", id, read);
}

void ActivityCenterStore::markAllRead() { m_profile.db().exec("UPDATE activity_center SET read = 1"); }

// Returns false for an unknown id. Accepting also marks the notification read, so an answered one
// no longer counts as unread; dismiss does the same.
bool ActivityCenterStore::accept(const std::string& id) {
  if (!find(id)) return false;
  setFlag("accepted", id, true);
  setFlag("read", id, true);
  return true;
}

bool ActivityCenterStore::dismiss(const std::string& id) {
  if (!find(id)) return false;
  setFlag("dismissed", id, true);
  setFlag("read", id, true);
  return true;
}

// Deletes the rows outright and does not use the deleted column, so afterwards find returns
// nothing and accept and dismiss return false for these ids.
void ActivityCenterStore::remove(const std::vector<std::string>& ids) {
  for (const auto& id : ids) m_profile.db().run("DELETE FROM activity_center WHERE id = ?", {id});
}

bool ActivityCenterStore::hasSeen() {
  bool seen = true;
  m_profile.db().run("SELECT has_seen FROM activity_center_state WHERE one = 1", {},
                     [&](const SqliteDb::Row& row) { seen = row.integer(0) != 0; });
  return seen;
}

void ActivityCenterStore::setSeen(bool seen) {
  m_profile.db().run("UPDATE activity_center_state SET has_seen = ? WHERE one = 1", {static_cast<long long>(seen)});
}

}  // namespace local_backend
