#include "platform/backend/local/community_token_store.h"

#include "platform/backend/local/profile_db.h"

namespace local_backend {

using nlohmann::ordered_json;

CommunityTokenStore::CommunityTokenStore(ProfileDb& profile) : m_profile(profile) {
  m_profile.db().exec(
      "CREATE TABLE IF NOT EXISTS community_tokens (chain_id INTEGER NOT NULL, address TEXT NOT NULL, "
      "community_id TEXT NOT NULL, json TEXT NOT NULL, PRIMARY KEY (chain_id, address))");
}

std::vector<ordered_json> CommunityTokenStore::tokens(const std::optional<std::string>& communityId) {
  std::vector<ordered_json> rows;
  const auto onRow = [&](const SqliteDb::Row& row) { rows.push_back(ordered_json::parse(row.text(0))); };
  if (communityId)
    m_profile.db().run("SELECT json FROM community_tokens WHERE community_id = ? ORDER BY rowid", {*communityId}, onRow);
  else
    m_profile.db().run("SELECT json FROM community_tokens ORDER BY rowid", {}, onRow);
  return rows;
}

std::optional<ordered_json> CommunityTokenStore::token(std::int64_t chainId, const std::string& address) {
  std::optional<ordered_json> found;
  m_profile.db().run("SELECT json FROM community_tokens WHERE chain_id = ? AND address = ?",
                     {static_cast<long long>(chainId), address},
                     [&](const SqliteDb::Row& row) { found = ordered_json::parse(row.text(0)); });
  return found;
}

void CommunityTokenStore::put(const ordered_json& token) {
  const std::int64_t chainId = token.value("chainId", std::int64_t{0});
  m_profile.db().run(
      "INSERT INTO community_tokens (chain_id, address, community_id, json) VALUES (?, ?, ?, ?) "
      "ON CONFLICT (chain_id, address) DO UPDATE SET community_id = excluded.community_id, json = excluded.json",
      {static_cast<long long>(chainId), token.value("address", std::string()), token.value("communityId", std::string()),
       token.dump(-1, ' ', false, ordered_json::error_handler_t::replace)});
}

bool CommunityTokenStore::remove(std::int64_t chainId, const std::string& address) {
  if (!token(chainId, address)) return false;
  m_profile.db().run("DELETE FROM community_tokens WHERE chain_id = ? AND address = ?",
                     {static_cast<long long>(chainId), address});
  return true;
}

}  // namespace local_backend
