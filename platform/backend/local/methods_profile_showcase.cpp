// The user's own profile showcase: the preferences as the client last saved them, in
// a table of the profile's database, and the limits a save is held to.
#include <deque>
#include <mutex>
#include <string>

#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/sqlite_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

constexpr std::int64_t kEntriesLimit = 100;
constexpr std::int64_t kSocialLinksLimit = 20;
const char* const kLists[] = {"communities", "accounts", "collectibles", "verifiedTokens", "unverifiedTokens",
                              "socialLinks"};

void ensureTable(SqliteDb& db) {
  db.exec("CREATE TABLE IF NOT EXISTS profile_showcase (id INTEGER PRIMARY KEY CHECK (id = 1), preferences TEXT NOT NULL)");
}

ordered_json emptyPreferences() {
  ordered_json preferences = ordered_json::object();
  for (const char* list : kLists) preferences[list] = ordered_json::array();
  return preferences;
}

// Loads a test or the stand-in's script asks to fail, oldest first: each is taken by the
// next load, which answers an error instead of the preferences. Kept in memory, not in
// the profile's database: a method that fails has its transaction rolled back, which
// would put the taken failure back.
std::mutex g_loadFailuresLock;
std::deque<std::string> g_loadFailures;

void takeLoadFailure() {
  std::string reason;
  {
    std::lock_guard lock(g_loadFailuresLock);
    if (g_loadFailures.empty()) return;
    reason = std::move(g_loadFailures.front());
    g_loadFailures.pop_front();
  }
  throw RpcFailure(kDomainError, reason);
}

// {reason}: the next load of the preferences fails ("the showcase is unavailable"
// unless named).
void failShowcaseLoad(MethodContext&, const ordered_json& args) {
  const auto it = args.find("reason");
  std::string reason = it != args.end() && it->is_string() ? it->get<std::string>() : std::string();
  if (reason.empty()) reason = "the showcase is unavailable";
  std::lock_guard lock(g_loadFailuresLock);
  g_loadFailures.push_back(std::move(reason));
}

ordered_json getPreferences(MethodContext& c, const ordered_json&) {
  takeLoadFailure();
  SqliteDb& db = c.profile().db();
  ensureTable(db);
  ordered_json preferences = emptyPreferences();
  db.run("SELECT preferences FROM profile_showcase WHERE id = 1", {},
         [&](const SqliteDb::Row& row) { preferences = ordered_json::parse(row.text(0)); });
  return preferences;
}

ordered_json setPreferences(MethodContext& c, const ordered_json& params) {
  const ordered_json& asked = param(params, 0);
  if (!asked.is_object()) throw RpcFailure(kInvalidParams, "parameter 0 is not an object");
  ordered_json kept = ordered_json::object();
  std::int64_t entries = 0;
  for (const char* list : kLists) {
    const auto found = asked.find(list);
    ordered_json items = found == asked.end() || found->is_null() ? ordered_json::array() : *found;
    if (!items.is_array()) throw RpcFailure(kInvalidParams, std::string(list) + " is not a list");
    for (const ordered_json& item : items)
      if (!item.is_object()) throw RpcFailure(kInvalidParams, std::string("an entry of ") + list + " is not an object");
    if (std::string(list) == "socialLinks") {
      if (std::int64_t(items.size()) > kSocialLinksLimit) throw RpcFailure(kDomainError, "too many social links");
    } else {
      entries += std::int64_t(items.size());
    }
    kept[list] = std::move(items);
  }
  if (entries > kEntriesLimit) throw RpcFailure(kDomainError, "too many showcase entries");
  SqliteDb& db = c.profile().db();
  ensureTable(db);
  db.run("INSERT INTO profile_showcase (id, preferences) VALUES (1, ?) "
         "ON CONFLICT(id) DO UPDATE SET preferences = excluded.preferences",
         {kept.dump()});
  return ordered_json();
}

const MethodRegistration kRows{
    {"zephelext_getProfileShowcasePreferences", getPreferences},
    {"zephelext_setProfileShowcasePreferences", setPreferences},
    {"zephelext_getProfileShowcaseEntriesLimit", [](MethodContext&, const ordered_json&) { return ordered_json(kEntriesLimit); }},
    {"zephelext_getProfileShowcaseSocialLinksLimit",
     [](MethodContext&, const ordered_json&) { return ordered_json(kSocialLinksLimit); }},
};

const ActionRegistration kShowcaseActions{{"failShowcaseLoad", failShowcaseLoad}};

}  // namespace
}  // namespace local_backend
