// Token preferences, kept in the profile's "token_preferences" table as the client last
// wrote them (in its order), and the time of the last token update. (The tokens, their
// figures and histories: methods_tokens.cpp.)
#include <string>

#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/sqlite_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

SqliteDb& preferencesTable(MethodContext& c) {
  SqliteDb& db = c.profile().db();
  db.exec("CREATE TABLE IF NOT EXISTS token_preferences (position INTEGER PRIMARY KEY, record TEXT NOT NULL)");
  return db;
}

ordered_json tokenPreferences(MethodContext& c, const ordered_json&) {
  ordered_json list = ordered_json::array();
  preferencesTable(c).run("SELECT record FROM token_preferences ORDER BY position", {}, [&](const SqliteDb::Row& row) {
    list.push_back(ordered_json::parse(row.text(0)));
  });
  return list;
}

// The list replaces every stored preference; each element must be an object with a key.
ordered_json updateTokenPreferences(MethodContext& c, const ordered_json& params) {
  const ordered_json& list = param(params, 0);
  if (!list.is_array()) throw RpcFailure(kInvalidParams, "the token preferences are not a list");
  for (const ordered_json& element : list)
    if (!element.is_object() || !element.contains("key") || !element["key"].is_string())
      throw RpcFailure(kInvalidParams, "a token preference without a key");
  // A method runs in a transaction of its own, so the list is replaced as a whole.
  SqliteDb& db = preferencesTable(c);
  db.exec("DELETE FROM token_preferences");
  long long position = 0;
  for (const ordered_json& element : list)
    db.run("INSERT INTO token_preferences (position, record) VALUES (?, ?)", {position++, element.dump()});
  return ordered_json();
}

ordered_json lastTokensUpdate(MethodContext& c, const ordered_json&) {
  const ordered_json settings = c.profile().settings();
  const auto it = settings.find("last-tokens-update");
  return it != settings.end() && it->is_string() ? *it : ordered_json("2024-05-01T10:00:00Z");
}

const MethodRegistration kMarket{
    {"accounts_getTokenPreferences", tokenPreferences},
    {"accounts_updateTokenPreferences", updateTokenPreferences},
    {"settings_lastTokensUpdate", lastTokensUpdate},
};

}  // namespace
}  // namespace local_backend
