// Browser preferences of the logged-in profile, in table preferences: one text value per
// category and key. A read of a key never stored answers {"found": false, "value": ""}.
#include <set>
#include <string>

#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

// Reads, writes and clears text values under a category and key pair. Each method obtains the
// database through preferencesDb, which creates the table if needed. The composite primary key is
// what the setter's ON CONFLICT clause relies on to overwrite an existing value instead of adding
// a second row.
SqliteDb& preferencesDb(MethodContext& c) {
  auto& db = c.profile().db();
  db.exec(
      "CREATE TABLE IF NOT EXISTS preferences (category TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, "
      "PRIMARY KEY (category, key))");
  return db;
}

const MethodRegistration kPreferences{
    {"preferences_set",
     [](MethodContext& c, const ordered_json& params) {
       preferencesDb(c).run(
           "INSERT INTO preferences (category, key, value) VALUES (?, ?, ?) "
           "ON CONFLICT (category, key) DO UPDATE SET value = excluded.value",
           {stringParam(params, 0), stringParam(params, 1), stringParam(params, 2)});
       return ordered_json();
     }},
    {"preferences_get",
     [](MethodContext& c, const ordered_json& params) {
       // Stays as it is when no row matches; a stored empty string differs from it only in "found"
       // being true.
       ordered_json answer{{"found", false}, {"value", ""}};
       preferencesDb(c).run("SELECT value FROM preferences WHERE category = ? AND key = ?",
                            {stringParam(params, 0), stringParam(params, 1)}, [&](const SqliteDb::Row& row) {
                              answer = ordered_json{{"found", true}, {"value", row.text(0)}};
                            });
       return answer;
     }},
    {"preferences_deleteCategory",
     [](MethodContext& c, const ordered_json& params) {
       preferencesDb(c).run("DELETE FROM preferences WHERE category = ?", {stringParam(params, 0)});
       return ordered_json();
     }},
    {"preferences_purgeUnknown",
     [](MethodContext& c, const ordered_json& params) {
       const std::string category = stringParam(params, 0);
       const ordered_json& keys = param(params, 1);
       if (!keys.is_array()) throw RpcFailure(kInvalidParams, "parameter 1 is not a list of keys");
       std::set<std::string> keep;
       // Entries that are not strings are skipped without an error. An empty list keeps nothing,
       // so the whole category is purged.
       for (const auto& key : keys)
         if (key.is_string()) keep.insert(key.get<std::string>());
       // Keys are gathered first and deleted once the SELECT has finished, so the table does not
       // change under a running read. With a, b and c stored and ["a", "c"] passed, only b ends up
       // here.
       std::set<std::string> unknown;
       auto& db = preferencesDb(c);
       db.run("SELECT key FROM preferences WHERE category = ?", {category}, [&](const SqliteDb::Row& row) {
         if (!keep.count(row.text(0))) unknown.insert(row.text(0));
       });
       for (const auto& key : unknown) db.run("DELETE FROM preferences WHERE category = ? AND key = ?", {category, key});
       return ordered_json();
     }},
};

}  // namespace
}  // namespace local_backend
