/*
 * Keeps a profile's contacts, chats and messages as JSON texts in SQLite, beside columns that are
 * filled from the same record at each write. The constructor makes or upgrades the tables, so the
 * other methods can rely on them. Records are read through rowsOf, which parses each row, or
 * through arrayTextOf, which joins the stored texts unparsed. putMessage writes to the messages
 * table alone, and triggers then keep unseen_counts in step with it. Simulated peers are ordinary
 * contact records whose keys are derived from their names.
 */
#include "platform/backend/local/chat_store.h"

#include <cstdlib>
#include <cstring>

#include "platform/backend/local/message_search.h"
#include "platform/backend/local/profile_db.h"
#include "platform/keykit/curve.h"
#include "platform/keykit/keccak.h"
#include "platform/keykit/key_texts.h"
#include "platform/keykit/visual_identity.h"

namespace local_backend {

using nlohmann::ordered_json;

namespace {

// The query must select the JSON text as its first column. A text that does not parse throws out
// of the read instead of being skipped.
std::vector<ordered_json> rowsOf(SqliteDb& db, const char* sql, std::initializer_list<SqliteDb::Value> binds) {
  std::vector<ordered_json> rows;
  db.run(sql, binds, [&](const SqliteDb::Row& row) { rows.push_back(ordered_json::parse(row.text(0))); });
  return rows;
}


// The stored JSON texts of the query's rows joined into one array text.
std::string arrayTextOf(SqliteDb& db, const char* sql) {
  std::string array = "[";
  db.run(sql, {}, [&](const SqliteDb::Row& row) {
    // A size above 1 means that a record already follows the bracket: two rows give "[{..},{..}]",
    // and no rows give "[]".
    if (array.size() > 1) array += ',';
    array += row.view(0);
  });
  array += ']';
  return array;
}

bool hasTable(SqliteDb& db, const char* name) {
  bool found = false;
  db.run("SELECT name FROM sqlite_master WHERE type='table' AND name=?", {std::string(name)},
         [&](const SqliteDb::Row&) { found = true; });
  return found;
}

// Reactions and pins beside the messages, and the index that pages a chat newest
// first; made once, also in a profile made before they existed.
void createMessageTables(SqliteDb& db) {
  // Of the tables here pins is made last, so finding it stands for reactions too. A run that ended
  // before pins was made is simply repeated, since every statement below tolerates what already
  // exists.
  if (hasTable(db, "pins")) return;
  db.exec("CREATE INDEX IF NOT EXISTS messages_by_chat ON messages (local_chat_id, clock DESC, id DESC)");
  db.exec(
      "CREATE TABLE IF NOT EXISTS reactions (id TEXT PRIMARY KEY, local_chat_id TEXT NOT NULL, message_id TEXT NOT NULL, "
      "clock INTEGER NOT NULL, json TEXT NOT NULL)");
  db.exec("CREATE INDEX IF NOT EXISTS reactions_by_message ON reactions (message_id, clock)");
  db.exec(
      "CREATE TABLE IF NOT EXISTS pins (message_id TEXT PRIMARY KEY, local_chat_id TEXT NOT NULL, pinned_at INTEGER NOT "
      "NULL, pinned_by TEXT NOT NULL)");
  db.exec("CREATE INDEX IF NOT EXISTS pins_by_chat ON pins (local_chat_id, pinned_at DESC, message_id DESC)");
}

// The read state of a message as its record has it, in the columns the read queries
// use: seen unless "seen" is false, deleted and mentioned when given and not false.
// The same expressions fill the columns when a message is stored and when a profile
// made before the columns existed is brought up to date, so both agree.
#define VX_SEEN_OF(json) "CASE WHEN json_extract(" json ", '$.seen') = 0 THEN 0 ELSE 1 END"
// json_extract gives NULL for a missing key, and coalesce turns that into 0 because the flag
// columns are NOT NULL. VX_SEEN_OF leans the other way: NULL = 0 is not true, so a record without
// "seen" reaches ELSE and counts as seen.
#define VX_FLAG_OF(json, key) "(coalesce(json_extract(" json ", '$." key "'), 0) != 0)"

// SQLite reports 0 for a database whose user_version was never set, so a new profile and one older
// than the versions both go through every upgrade step.
long long schemaVersion(SqliteDb& db) {
  long long version = 0;
  db.run("PRAGMA user_version", {}, [&](const SqliteDb::Row& row) { version = row.integer(0); });
  return version;
}

// Version 1: each message's seen, deleted and mentioned flags in columns beside its
// record, an index of each chat's unseen messages in clock order, and each chat's
// unseen counts kept by triggers on every insert, update and delete of a message, so
// that the first unseen message and the counts are found without reading every
// record of a long history.
void addReadStateColumns(SqliteDb& db) {
  // SQLite accepts a NOT NULL column on an existing table only with a non-null default. The
  // defaults are placeholders until the UPDATE below fills in each record's own state.
  db.exec("ALTER TABLE messages ADD COLUMN seen INTEGER NOT NULL DEFAULT 1");
  db.exec("ALTER TABLE messages ADD COLUMN deleted INTEGER NOT NULL DEFAULT 0");
  db.exec("ALTER TABLE messages ADD COLUMN mentioned INTEGER NOT NULL DEFAULT 0");
  // This must come before the counts and triggers. The counts below are taken from these columns,
  // and an update trigger already in place would count the same messages a second time.
  db.exec("UPDATE messages SET seen = " VX_SEEN_OF("json") ", deleted = " VX_FLAG_OF("json", "deleted")
          ", mentioned = " VX_FLAG_OF("json", "mentioned"));
  // A partial index: SQLite can use it only for a query whose own conditions include seen = 0 and
  // deleted = 0.
  db.exec(
      "CREATE INDEX messages_unseen ON messages (local_chat_id, clock, id) WHERE seen = 0 AND deleted = 0");
  db.exec(
      "CREATE TABLE unseen_counts (local_chat_id TEXT PRIMARY KEY, messages INTEGER NOT NULL, "
      "mentions INTEGER NOT NULL)");
  // A chat with nothing unseen gets no row here, while one whose messages are read later keeps a
  // row at 0. Readers have to treat both as zero.
  db.exec(
      "INSERT INTO unseen_counts (local_chat_id, messages, mentions) SELECT local_chat_id, COUNT(*), SUM(mentioned) "
      "FROM messages WHERE seen = 0 AND deleted = 0 GROUP BY local_chat_id");
  db.exec(
      "CREATE TRIGGER messages_unseen_added AFTER INSERT ON messages WHEN new.seen = 0 AND new.deleted = 0 BEGIN "
      "INSERT INTO unseen_counts (local_chat_id, messages, mentions) VALUES (new.local_chat_id, 1, new.mentioned) "
      "ON CONFLICT(local_chat_id) DO UPDATE SET messages = messages + 1, mentions = mentions + excluded.mentions; "
      "END");
  db.exec(
      "CREATE TRIGGER messages_unseen_removed AFTER DELETE ON messages WHEN old.seen = 0 AND old.deleted = 0 BEGIN "
      "UPDATE unseen_counts SET messages = messages - 1, mentions = mentions - old.mentioned "
      "WHERE local_chat_id = old.local_chat_id; "
      "END");
  // Takes the old state out of the counts, then adds the new one, each only if it is unseen and
  // not deleted. Reading a mention in a chat at 3 messages and 1 mention leaves 2 and 0, since the
  // second statement selects nothing. Editing a message that stays unseen subtracts 1 and adds 1
  // again. Using the old and new chat ids separately also covers a message that changes chat.
  db.exec(
      "CREATE TRIGGER messages_unseen_changed AFTER UPDATE OF seen, deleted, mentioned, local_chat_id ON messages "
      "BEGIN "
      "UPDATE unseen_counts SET messages = messages - 1, mentions = mentions - old.mentioned "
      "WHERE old.seen = 0 AND old.deleted = 0 AND local_chat_id = old.local_chat_id; "
      "INSERT INTO unseen_counts (local_chat_id, messages, mentions) SELECT new.local_chat_id, 1, new.mentioned "
      "WHERE new.seen = 0 AND new.deleted = 0 "
      "ON CONFLICT(local_chat_id) DO UPDATE SET messages = messages + 1, mentions = mentions + excluded.mentions; "
      "END");
}

// Version 2: the full-text index of the messages' texts (message_search.h).
constexpr long long kSchemaVersion = 2;

// Brings a profile's message tables to the current version, all steps or none: a
// savepoint works inside the caller's transaction and without one.
void upgradeMessageTables(SqliteDb& db) {
  const long long version = schemaVersion(db);
  // A profile already at a higher version is left as it is, and its number is not lowered.
  if (version >= kSchemaVersion) return;
  db.exec("SAVEPOINT upgrade_messages");
  try {
    if (version < 1) addReadStateColumns(db);
    if (version < 2) addMessageSearchIndex(db);
    db.exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    db.exec("RELEASE upgrade_messages");
  } catch (...) {
    try {
      db.exec("ROLLBACK TO upgrade_messages");
      // ROLLBACK TO undoes the changes but leaves the savepoint open. Without the release, a
      // transaction that the savepoint itself began would stay open.
      db.exec("RELEASE upgrade_messages");
    } catch (...) {
    }
    // Rethrows the error that stopped the upgrade; the inner catch keeps a failed cleanup from
    // replacing it.
    throw;
  }
}

}  // namespace

ChatStore::ChatStore(ProfileDb& profile) : m_profile(profile) {
  SqliteDb& db = m_profile.db();
  // The contacts table marks a profile whose chat tables were made before. Echo is seeded only
  // when it is missing, so changing the environment variable later neither adds nor removes Echo
  // in an existing profile.
  const bool fresh = !hasTable(db, "contacts");
  if (!fresh) {
    createMessageTables(db);
    upgradeMessageTables(db);
    return;
  }
  db.exec("CREATE TABLE IF NOT EXISTS contacts (id TEXT PRIMARY KEY, json TEXT NOT NULL)");
  db.exec("CREATE TABLE IF NOT EXISTS chats (id TEXT PRIMARY KEY, active INTEGER NOT NULL, json TEXT NOT NULL)");
  db.exec(
      "CREATE TABLE IF NOT EXISTS messages (id TEXT PRIMARY KEY, local_chat_id TEXT NOT NULL, clock INTEGER NOT NULL, "
      "json TEXT NOT NULL)");
  // Needs the messages table made just above, which it indexes and the upgrade then alters. A new
  // profile takes the same upgrade path as an old one, so both end with the same columns and
  // triggers.
  createMessageTables(db);
  upgradeMessageTables(db);
  if (echoWanted()) {
    // peer already stores a plain record; the putContact below overwrites it with the flags set
    // here.
    ordered_json echo = peer("Echo");
    echo["added"] = true;
    echo["hasAddedUs"] = true;
    echo["contactRequestState"] = 1;
    putContact(echo);
  }
}

// Only the exact text "0" turns Echo off; an unset or empty variable, or "false", leaves it on.
bool ChatStore::echoWanted() {
  const char* value = std::getenv("VELTRIX_STANDIN_ECHO");
  return !(value && std::strcmp(value, "0") == 0);
}

// The private key is a hash of the prefix and the name, so a name has the same key in every
// profile and nothing needs to be stored to find it again. The result is empty if no public key
// comes of the hash.
std::string ChatStore::peerKey(const std::string& name) {
  const auto priv = keykit::keccak256(std::string("vx/peer") + name);
  const auto point = keykit::publicKeyOf(priv);
  return point ? keykit::publicKeyText(*point) : std::string();
}

bool ChatStore::isPublicKey(const std::string& text) {
  return text.size() == 132 && text.starts_with("0x04") && keykit::pointFromText(text).has_value();
}

// Builds the record without storing it. A key that gives no point still yields every member, with
// an empty alias, compressed key and emoji list and a colorId of 0.
ordered_json ChatStore::contactOf(const std::string& publicKey, const std::string& displayName) {
  const auto point = keykit::pointFromText(publicKey);
  ordered_json emoji = ordered_json::array();
  std::string alias;
  std::int64_t colorId = 0;
  std::string compressed;
  if (point) {
    for (const auto& e : keykit::emojiHashOf(*point)) emoji.push_back(e);
    alias = keykit::aliasOf(*point);
    colorId = keykit::colorIdOf(*point);
    compressed = keykit::chatKeyOf(*point);
  }
  return ordered_json{{"id", publicKey},
                      {"name", ""},
                      {"ensVerified", false},
                      {"displayName", displayName},
                      {"alias", alias},
                      {"lastUpdated", 0},
                      {"lastUpdatedLocally", 0},
                      {"localNickname", ""},
                      {"bio", ""},
                      {"images", ordered_json::object()},
                      {"added", false},
                      {"blocked", false},
                      {"hasAddedUs", false},
                      {"Removed", false},
                      {"trustStatus", 0},
                      {"contactRequestState", 0},
                      {"colorId", colorId},
                      {"compressedKey", compressed},
                      {"emojiHash", emoji}};
}

ordered_json ChatStore::peer(const std::string& name) {
  const std::string key = peerKey(name);
  if (auto known = contact(key)) {
    // A peer the user first reached by key alone (a request sent to it) gets the
    // name it speaks under.
    if (!known->value("displayName", std::string()).empty()) return *known;
    (*known)["displayName"] = name;
    putContact(*known);
    return *known;
  }
  ordered_json made = contactOf(key, name);
  putContact(made);
  return made;
}

namespace {
// Conflicting writes update the row in place and keep its rowid, so an edited contact or chat
// holds its position in the list.
constexpr const char* kContacts = "SELECT json FROM contacts ORDER BY rowid";
constexpr const char* kActiveChats = "SELECT json FROM chats WHERE active = 1 ORDER BY rowid";
}  // namespace

std::vector<ordered_json> ChatStore::contacts() { return rowsOf(m_profile.db(), kContacts, {}); }

std::string ChatStore::contactsText() { return contactsText(m_profile.db()); }

std::string ChatStore::contactsText(SqliteDb& db) { return arrayTextOf(db, kContacts); }

std::optional<ordered_json> ChatStore::contact(const std::string& id) {
  auto rows = rowsOf(m_profile.db(), "SELECT json FROM contacts WHERE id = ?", {id});
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

void ChatStore::putContact(const ordered_json& contact) {
  m_profile.db().run("INSERT INTO contacts (id, json) VALUES (?, ?) ON CONFLICT(id) DO UPDATE SET json = excluded.json",
                     {contact.at("id").get<std::string>(), contact.dump()});
}

std::vector<ordered_json> ChatStore::activeChats() { return rowsOf(m_profile.db(), kActiveChats, {}); }

std::string ChatStore::activeChatsText() { return activeChatsText(m_profile.db()); }

std::string ChatStore::activeChatsText(SqliteDb& db) { return arrayTextOf(db, kActiveChats); }

std::optional<ordered_json> ChatStore::chat(const std::string& id) {
  auto rows = rowsOf(m_profile.db(), "SELECT json FROM chats WHERE id = ?", {id});
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

// The active column is copied from the record, with a missing member taken as inactive. An
// inactive chat drops out of activeChats but can still be found by chat.
void ChatStore::putChat(const ordered_json& chat) {
  m_profile.db().run(
      "INSERT INTO chats (id, active, json) VALUES (?, ?, ?) ON CONFLICT(id) DO UPDATE SET active = excluded.active, "
      "json = excluded.json",
      {chat.at("id").get<std::string>(), static_cast<long long>(chat.value("active", false) ? 1 : 0), chat.dump()});
}

std::int64_t ChatStore::nextClock(const std::string& chatId, std::int64_t nowMs) {
  std::int64_t last = 0;
  m_profile.db().run("SELECT MAX(clock) FROM messages WHERE local_chat_id = ?", {chatId},
                     [&](const SqliteDb::Row& row) { last = row.integer(0); });
  // Keeps clocks rising when the system time repeats or steps back: after 1000, a time of 900
  // gives 1001, while 5000 gives 5000. Nothing is reserved, so the message must be stored before
  // the next call for the same chat.
  return std::max(last + 1, nowMs);
}

void ChatStore::putMessage(const ordered_json& message) {
  // The record is bound once as ?4 and the flags are computed from it, so columns and JSON cannot
  // disagree. A conflict runs as an update and fires messages_unseen_changed; INSERT OR REPLACE
  // would by default skip the delete trigger and count an unseen message twice. The clock and chat
  // columns keep their first values when a message is stored again.
  m_profile.db().run(
      "INSERT INTO messages (id, local_chat_id, clock, json, seen, deleted, mentioned) VALUES (?1, ?2, ?3, ?4, "
      VX_SEEN_OF("?4") ", " VX_FLAG_OF("?4", "deleted") ", " VX_FLAG_OF("?4", "mentioned") ") "
      "ON CONFLICT(id) DO UPDATE SET json = excluded.json, seen = excluded.seen, deleted = excluded.deleted, "
      "mentioned = excluded.mentioned",
      {message.at("id").get<std::string>(), message.at("localChatId").get<std::string>(),
       static_cast<long long>(message.at("clock").get<std::int64_t>()), message.dump()});
}

std::optional<ordered_json> ChatStore::message(const std::string& id) {
  auto rows = rowsOf(m_profile.db(), "SELECT json FROM messages WHERE id = ?", {id});
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

std::vector<ordered_json> ChatStore::messages(const std::string& chatId) {
  // Oldest first; the id settles the order of messages with equal clocks, so it is the same on
  // each read.
  return rowsOf(m_profile.db(), "SELECT json FROM messages WHERE local_chat_id = ? ORDER BY clock, id", {chatId});
}

}  // namespace local_backend
