/*
 * Keeps a profile's community tokens in two SQLite tables, each record stored whole as JSON text
 * and parsed again on reading. The columns beside the JSON are copied out of the record when it is
 * written; lookups, the filter by community and the replacing of earlier rows rest on them. The
 * constructor creates both tables, so the other members can query without checking. Building a
 * record for a deployment is separate from storing it: deployingToken touches no table, and its
 * result is kept only once it goes through put.
 */
#include "platform/backend/local/community_token_store.h"

#include <array>
#include <string_view>

#include "platform/backend/local/profile_db.h"

namespace local_backend {

using nlohmann::ordered_json;

namespace {

// A missing key and a value of another type both read as empty text, so a number under "name"
// gives "" instead of the exception get would throw.
std::string textOf(const ordered_json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only a JSON true counts: the text "true" and the number 1 both read as false.
bool flagOf(const ordered_json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

// The deployment's token kind, written by name ("ERC20") or number; `fallback` otherwise.
std::int64_t tokenTypeOf(const ordered_json& deployment, std::int64_t fallback) {
  // A name's position is its number, so "ERC721" gives 2. Reordering the list would change the
  // meaning of records already stored.
  static constexpr std::array<std::string_view, 6> kNames{"Native", "ERC20", "ERC721", "ERC1155", "Unknown", "ENS"};
  const auto it = deployment.find("tokenType");
  if (it == deployment.end()) return fallback;
  // An integer is taken as it is, without a check that it lies within the names' range.
  if (it->is_number_integer()) return it->get<std::int64_t>();
  // The match is exact: "erc20" finds no name and ends at the fallback.
  if (it->is_string())
    for (std::size_t i = 0; i < kNames.size(); ++i)
      if (kNames[i] == it->get<std::string>()) return std::int64_t(i);
  return fallback;
}

}  // namespace

// The store keeps a reference, so the ProfileDb has to outlive it. Existing tables and their rows
// stay as they are.
CommunityTokenStore::CommunityTokenStore(ProfileDb& profile) : m_profile(profile) {
  m_profile.db().exec(
      "CREATE TABLE IF NOT EXISTS community_tokens (chain_id INTEGER NOT NULL, address TEXT NOT NULL, "
      "community_id TEXT NOT NULL, json TEXT NOT NULL, PRIMARY KEY (chain_id, address))");
  // The primary key on the hash is what the conflict clause in putSettled relies on.
  m_profile.db().exec("CREATE TABLE IF NOT EXISTS community_token_outcomes (hash TEXT PRIMARY KEY, records TEXT NOT NULL)");
}

// Replacing a record through put updates its row in place and keeps the rowid, so a token holds
// its position in this order when it changes.
std::vector<ordered_json> CommunityTokenStore::tokens(const std::optional<std::string>& communityId) {
  std::vector<ordered_json> rows;
  const auto onRow = [&](const SqliteDb::Row& row) { rows.push_back(ordered_json::parse(row.text(0))); };
  if (communityId)
    m_profile.db().run("SELECT json FROM community_tokens WHERE community_id = ? ORDER BY rowid", {*communityId}, onRow);
  else
    m_profile.db().run("SELECT json FROM community_tokens ORDER BY rowid", {}, onRow);
  return rows;
}

// The primary key allows one row at most, so the callback sets the result once or not at all. The
// address is compared byte by byte: the same address in another letter case is another token.
std::optional<ordered_json> CommunityTokenStore::token(std::int64_t chainId, const std::string& address) {
  std::optional<ordered_json> found;
  m_profile.db().run("SELECT json FROM community_tokens WHERE chain_id = ? AND address = ?",
                     {static_cast<long long>(chainId), address},
                     [&](const SqliteDb::Row& row) { found = ordered_json::parse(row.text(0)); });
  return found;
}

void CommunityTokenStore::put(const ordered_json& token) {
  // A record without "chainId" is stored under chain 0; one whose "chainId" is not a number makes
  // value throw before anything is written.
  const std::int64_t chainId = token.value("chainId", std::int64_t{0});
  // Bytes that are not valid UTF-8 are replaced while dumping, where the default handler would
  // throw. The columns and the JSON change in one statement, so they stay in step.
  m_profile.db().run(
      "INSERT INTO community_tokens (chain_id, address, community_id, json) VALUES (?, ?, ?, ?) "
      "ON CONFLICT (chain_id, address) DO UPDATE SET community_id = excluded.community_id, json = excluded.json",
      {static_cast<long long>(chainId), token.value("address", std::string()), token.value("communityId", std::string()),
       token.dump(-1, ' ', false, ordered_json::error_handler_t::replace)});
}

bool CommunityTokenStore::remove(std::int64_t chainId, const std::string& address) {
  // The lookup comes first because the answer depends on whether the row existed before the
  // DELETE.
  if (!token(chainId, address)) return false;
  m_profile.db().run("DELETE FROM community_tokens WHERE chain_id = ? AND address = ?",
                     {static_cast<long long>(chainId), address});
  return true;
}

// A second call for the same hash replaces the whole list and appends nothing to it.
void CommunityTokenStore::putSettled(const std::string& txHash, const ordered_json& records) {
  m_profile.db().run("INSERT INTO community_token_outcomes (hash, records) VALUES (?, ?) "
                     "ON CONFLICT (hash) DO UPDATE SET records = excluded.records",
                     {txHash, records.dump(-1, ' ', false, ordered_json::error_handler_t::replace)});
}

// Reading leaves the row in place, so the same hash can be asked for again.
std::optional<ordered_json> CommunityTokenStore::settled(const std::string& txHash) {
  std::optional<ordered_json> found;
  m_profile.db().run("SELECT records FROM community_token_outcomes WHERE hash = ?", {txHash},
                     [&](const SqliteDb::Row& row) { found = ordered_json::parse(row.text(0)); });
  return found;
}

ordered_json CommunityTokenStore::deployingToken(const ordered_json& deployment, const std::string& deployer, const std::string& address,
                            std::int64_t chainId, std::int64_t tokenType, std::int64_t privilegesLevel) {
  const auto decimals = deployment.find("decimals");
  std::string supply = textOf(deployment, "supply");
  // The supply stays text, so amounts beyond 64 bits survive. "1000" is kept, while "", "-5",
  // "1.5" and "0x10" become "0".
  if (supply.empty() || supply.find_first_not_of("0123456789") != std::string::npos) supply = "0";
  // Wrong or missing parameters never fail the build: texts become empty, flags false, and
  // decimals 0 unless given as a JSON integer, so "18" as text gives 0 too.
  return ordered_json{{"tokenType", tokenTypeOf(deployment, tokenType)},
                      {"communityId", textOf(deployment, "communityId")},
                      {"address", address},
                      {"name", textOf(deployment, "name")},
                      {"symbol", textOf(deployment, "symbol")},
                      {"description", textOf(deployment, "description")},
                      {"supply", supply},
                      {"infiniteSupply", flagOf(deployment, "infiniteSupply")},
                      {"transferable", flagOf(deployment, "transferable")},
                      {"remoteSelfDestruct", flagOf(deployment, "remoteSelfDestruct")},
                      {"chainId", chainId},
                      {"deployState", 1},
                      {"image", textOf(deployment, "base64image")},
                      {"decimals", decimals != deployment.end() && decimals->is_number_integer()
                                       ? decimals->get<std::int64_t>()
                                       : std::int64_t{0}},
                      {"deployer", deployer},
                      {"privilegesLevel", privilegesLevel}};
}


}  // namespace local_backend
