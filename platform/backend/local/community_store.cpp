/*
 * Keeps communities, requests to join and collapsed categories in the profile's SQLite database,
 * with whole records as JSON text and a few values copied into columns for lookup and filtering.
 * Storing a community first brings the chat rows of its channels up to date through ChatStore,
 * then writes the community row. Settings are a column of that row, so a community has to be
 * stored before its settings can be. Nothing is cached here: each read goes to the database.
 */
#include "platform/backend/local/community_store.h"

#include <set>

#include "platform/backend/local/chat_store.h"
#include "platform/backend/local/community_records.h"
#include "platform/backend/local/profile_db.h"

namespace local_backend {

using nlohmann::ordered_json;
using community_records::flagOf;
using community_records::integerOf;
using community_records::nowMs;
using community_records::textOf;

namespace {

// Column 0 of the query must hold JSON text. A row that does not parse throws, which fails the
// whole read and not just that row.
std::vector<ordered_json> jsonRows(SqliteDb& db, const char* sql, std::initializer_list<SqliteDb::Value> binds) {
  std::vector<ordered_json> rows;
  db.run(sql, binds, [&](const SqliteDb::Row& row) { rows.push_back(ordered_json::parse(row.text(0))); });
  return rows;
}

std::optional<ordered_json> firstRow(SqliteDb& db, const char* sql, const std::string& key) {
  auto rows = jsonRows(db, sql, {key});
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

}  // namespace

// The constructor can run any number of times on one profile, as each CommunityCall makes its own
// store. A table that exists already is left as it is, so a column added to these statements does
// not reach older databases.
CommunityStore::CommunityStore(ProfileDb& profile) : m_profile(profile) {
  SqliteDb& db = m_profile.db();
  db.exec(
      "CREATE TABLE IF NOT EXISTS communities (id TEXT PRIMARY KEY, key_index INTEGER, settings TEXT, "
      "json TEXT NOT NULL)");
  db.exec(
      "CREATE TABLE IF NOT EXISTS community_requests (id TEXT PRIMARY KEY, community_id TEXT NOT NULL, "
      "state INTEGER NOT NULL, json TEXT NOT NULL)");
  db.exec(
      "CREATE TABLE IF NOT EXISTS collapsed_categories (community_id TEXT NOT NULL, category_id TEXT NOT NULL, "
      "PRIMARY KEY (community_id, category_id))");
}

std::vector<ordered_json> CommunityStore::communities() {
  return jsonRows(m_profile.db(), "SELECT json FROM communities ORDER BY rowid", {});
}

std::optional<ordered_json> CommunityStore::community(const std::string& id) {
  return firstRow(m_profile.db(), "SELECT json FROM communities WHERE id = ?", id);
}

std::vector<std::string> CommunityStore::channelChatIds(const ordered_json& community) {
  std::vector<std::string> ids;
  const std::string id = textOf(community, "id");
  const auto chats = community.find("chats");
  // Entries that are not objects are skipped, as put() skips them. The two must agree, since put()
  // compares this list with the ids it has just written.
  if (chats == community.end() || !chats->is_object()) return ids;
  for (const auto& [channelId, channel] : chats->items())
    if (channel.is_object()) ids.push_back(community_records::channelChatId(id, channelId));
  return ids;
}

ordered_json CommunityStore::channelChat(const ordered_json& community, const std::string& channelId,
                                         const ordered_json& channel, ordered_json stored) {
  const std::string communityId = textOf(community, "id");
  // Worked out anew from the community on each store: once both flags are false, the next put()
  // turns all its channel chats inactive.
  const bool active = flagOf(community, "joined", false) || flagOf(community, "spectated", false);
  // Starting from the stored row keeps members not set below, such as a last message. A channel
  // without a row passes null here and starts from an empty object.
  ordered_json chat = stored.is_object() ? std::move(stored) : ordered_json::object();
  chat["id"] = community_records::channelChatId(communityId, channelId);
  for (const char* key : {"name", "description", "color", "emoji"}) chat[key] = textOf(channel, key);
  chat["chatType"] = 6;
  chat["active"] = active;
  // From here to "muted", values are filled in only when absent, because they belong to the chat
  // and not to the community record: a stored unread count of 3 survives, while the name above is
  // overwritten.
  if (!chat.contains("timestamp")) chat["timestamp"] = nowMs();
  if (!chat.contains("lastClockValue")) chat["lastClockValue"] = 0;
  if (!chat.contains("unviewedMessagesCount")) chat["unviewedMessagesCount"] = 0;
  if (!chat.contains("unviewedMentionsCount")) chat["unviewedMentionsCount"] = 0;
  if (!chat.contains("muted")) chat["muted"] = false;
  chat["communityId"] = communityId;
  chat["categoryId"] = textOf(channel, "categoryId");
  chat["position"] = integerOf(channel, "position");
  chat["canPost"] = flagOf(channel, "canPost", true);
  chat["canView"] = flagOf(channel, "canView", true);
  chat["canPostReactions"] = flagOf(channel, "canPostReactions", true);
  chat["viewersCanPostReactions"] = flagOf(channel, "viewersCanPostReactions", true);
  chat["hideIfPermissionsNotMet"] = flagOf(channel, "hideIfPermissionsNotMet", false);
  chat["tokenGated"] = flagOf(channel, "tokenGated", false);
  const auto permissions = channel.find("permissions");
  // Access falls back to 1 when "permissions" is missing, is no object, or holds no integer
  // "access".
  const std::int64_t access =
      permissions != channel.end() && permissions->is_object() ? integerOf(*permissions, "access", 1) : 1;
  chat["permissions"] = {{"access", access}};
  return chat;
}

void CommunityStore::put(const ordered_json& community, std::optional<std::int64_t> keyIndex) {
  const std::string id = textOf(community, "id");
  if (id.empty()) throw std::invalid_argument("a community needs an id");
  SqliteDb& db = m_profile.db();
  ChatStore chats(m_profile);
  // The old record has to be read before the row is overwritten, as it is the only list of the
  // channels held until now.
  const auto before = this->community(id);
  // The upsert below writes key_index every time, so a call without an index must fetch the stored
  // one first or it would be replaced by NULL.
  if (!keyIndex) keyIndex = this->keyIndex(id);

  std::set<std::string> kept;
  const auto channels = community.find("chats");
  if (channels != community.end() && channels->is_object()) {
    for (const auto& [channelId, channel] : channels->items()) {
      if (!channel.is_object()) continue;
      const std::string chatId = community_records::channelChatId(id, channelId);
      kept.insert(chatId);
      chats.putChat(channelChat(community, channelId, channel, chats.chat(chatId).value_or(ordered_json())));
    }
  }
  if (before) {
    // Chats of removed channels are marked inactive, not deleted. If the old record had channels a
    // and b and the new one has only a, the row of b stays with "active" false.
    for (const auto& gone : channelChatIds(*before)) {
      if (kept.count(gone)) continue;
      if (auto chat = chats.chat(gone)) {
        (*chat)["active"] = false;
        chats.putChat(*chat);
      }
    }
  }
  // The update leaves the settings column alone and keeps the rowid, so settings survive and
  // communities() keeps its order. Replacing the whole row would lose both.
  db.run(
      "INSERT INTO communities (id, key_index, json) VALUES (?, ?, ?) ON CONFLICT(id) DO UPDATE SET "
      "key_index = excluded.key_index, json = excluded.json",
      {id, keyIndex ? SqliteDb::Value(static_cast<long long>(*keyIndex)) : SqliteDb::Value(nullptr), community.dump()});
}

// Gives no value both for an unknown community and for one stored without an index, since the
// callback does not run in either case.
std::optional<std::int64_t> CommunityStore::keyIndex(const std::string& id) {
  std::optional<std::int64_t> index;
  m_profile.db().run("SELECT key_index FROM communities WHERE id = ? AND key_index IS NOT NULL", {id},
                     [&](const SqliteDb::Row& row) { index = row.integer(0); });
  return index;
}

// With indexes 0 and 3 stored the result is 4: gaps are not refilled. Nothing is reserved, so a
// second call gives the same number until put() stores it. With no index stored, MAX still yields
// one row, holding NULL, which has to read as 0.
std::int64_t CommunityStore::nextKeyIndex() {
  std::int64_t next = 0;
  m_profile.db().run("SELECT MAX(key_index) + 1 FROM communities WHERE key_index IS NOT NULL", {},
                     [&](const SqliteDb::Row& row) { next = row.integer(0); });
  return next;
}

ordered_json CommunityStore::settings(const std::string& id) {
  ordered_json out{{"communityId", id}, {"historyArchiveSupportEnabled", false}};
  // Stored settings replace the default object whole; members missing from them are not filled in.
  m_profile.db().run("SELECT settings FROM communities WHERE id = ? AND settings IS NOT NULL", {id},
                     [&](const SqliteDb::Row& row) { out = ordered_json::parse(row.text(0)); });
  return out;
}

std::vector<ordered_json> CommunityStore::allSettings() {
  std::vector<ordered_json> out;
  std::vector<std::string> ids;
  m_profile.db().run("SELECT id FROM communities ORDER BY rowid", {},
                     [&](const SqliteDb::Row& row) { ids.push_back(row.text(0)); });
  // Runs after the id query has finished, so no query is nested in another's callback. Communities
  // without settings appear with the default.
  for (const auto& id : ids) out.push_back(settings(id));
  return out;
}

// This only updates: for a community that has no row, nothing is written.
void CommunityStore::putSettings(const ordered_json& settings) {
  m_profile.db().run("UPDATE communities SET settings = ? WHERE id = ?",
                     {settings.dump(), textOf(settings, "communityId")});
}

// The state column copies the record's "state" so that openRequests() can filter in SQL; both must
// change together. Storing a request again keeps its rowid, and so its place in the lists.
void CommunityStore::putRequest(const ordered_json& request) {
  m_profile.db().run(
      "INSERT INTO community_requests (id, community_id, state, json) VALUES (?, ?, ?, ?) ON CONFLICT(id) DO UPDATE "
      "SET state = excluded.state, json = excluded.json",
      {textOf(request, "id"), textOf(request, "communityId"), static_cast<long long>(integerOf(request, "state")),
       request.dump()});
}

std::optional<ordered_json> CommunityStore::request(const std::string& id) {
  return firstRow(m_profile.db(), "SELECT json FROM community_requests WHERE id = ?", id);
}

std::vector<ordered_json> CommunityStore::allRequests() {
  return jsonRows(m_profile.db(), "SELECT json FROM community_requests ORDER BY rowid", {});
}

std::vector<ordered_json> CommunityStore::openRequests() {
  return jsonRows(m_profile.db(), "SELECT json FROM community_requests WHERE state <> 3 ORDER BY rowid", {});
}

// Collapsing a collapsed category again keeps its row and place, while expanding and collapsing it
// moves it to the end of collapsed().
void CommunityStore::setCollapsed(const std::string& communityId, const std::string& categoryId, bool collapsed) {
  if (collapsed)
    m_profile.db().run("INSERT OR IGNORE INTO collapsed_categories (community_id, category_id) VALUES (?, ?)",
                       {communityId, categoryId});
  else
    m_profile.db().run("DELETE FROM collapsed_categories WHERE community_id = ? AND category_id = ?",
                       {communityId, categoryId});
}

std::vector<ordered_json> CommunityStore::collapsed() {
  std::vector<ordered_json> out;
  m_profile.db().run("SELECT community_id, category_id FROM collapsed_categories ORDER BY rowid", {},
                     [&](const SqliteDb::Row& row) {
                       out.push_back({{"communityId", row.text(0)}, {"categoryId", row.text(1)}});
                     });
  return out;
}

}  // namespace local_backend
