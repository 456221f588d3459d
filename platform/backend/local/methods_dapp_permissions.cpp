// The browser's dapp permissions of the logged-in profile: table dapp_permissions,
// one row per (dapp, address) with the permissions as a JSON array of texts.
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

// Every handler reaches the table through here, so it exists before the first query, even in a new
// profile. The primary key is what the upsert's ON CONFLICT clause relies on.
SqliteDb& permissionsDb(MethodContext& c) {
  auto& db = c.profile().db();
  db.exec("CREATE TABLE IF NOT EXISTS dapp_permissions (dapp TEXT NOT NULL, address TEXT NOT NULL, "
          "permissions TEXT NOT NULL, PRIMARY KEY (dapp, address))");
  return db;
}

// Throws on a missing or non-text member; an empty text is accepted and becomes part of the key.
std::string textMember(const ordered_json& entry, const char* name) {
  const auto found = entry.find(name);
  if (found == entry.end() || !found->is_string()) {
    throw RpcFailure(kInvalidParams, std::string("dapp permissions entry without text ") + name);
  }
  return found->get<std::string>();
}

const MethodRegistration kDappPermissions{
    {"permissions_getDappPermissions",
     [](MethodContext& c, const ordered_json&) {
       ordered_json all = ordered_json::array();
       permissionsDb(c).run("SELECT dapp, address, permissions FROM dapp_permissions ORDER BY rowid", {},
                            [&](const SqliteDb::Row& row) {
                              // A stored text that does not parse, or is not an array, is listed
                              // as an empty array, so one bad row does not fail the whole list.
                              ordered_json permissions = ordered_json::parse(row.view(2), nullptr, false);
                              if (!permissions.is_array()) permissions = ordered_json::array();
                              all.push_back(ordered_json{
                                  {"dapp", row.text(0)}, {"address", row.text(1)}, {"permissions", permissions}});
                            });
       return all;
     }},
    {"permissions_addDappPermissions",
     [](MethodContext& c, const ordered_json& params) {
       const auto& entry = param(params, 0);
       if (!entry.is_object()) throw RpcFailure(kInvalidParams, "dapp permissions entry is not an object");
       // Permissions are optional: a missing or non-array member stores "[]". Elements that are
       // not text are dropped, so ["a", 5] is kept as ["a"]; duplicates stay.
       ordered_json permissions = ordered_json::array();
       if (const auto found = entry.find("permissions"); found != entry.end() && found->is_array()) {
         for (const auto& p : *found) {
           if (p.is_string()) permissions.push_back(p);
         }
       }
       // Adding replaces the pair's list and does not merge: ["a", "b"] followed by ["c"] leaves
       // ["c"]. The row keeps its rowid and so its place in the list. textMember throws before the
       // statement runs, so an entry without a dapp or address writes nothing.
       permissionsDb(c).run(
           "INSERT INTO dapp_permissions (dapp, address, permissions) VALUES (?, ?, ?) "
           "ON CONFLICT (dapp, address) DO UPDATE SET permissions = excluded.permissions",
           {textMember(entry, "dapp"), textMember(entry, "address"), permissions.dump()});
       return ordered_json();
     }},
    {"permissions_deleteDappPermissionsByNameAndAddress",
     [](MethodContext& c, const ordered_json& params) {
       // Both texts must match exactly, letter case included, so an address has to be given as it
       // was stored. A pair that has no row is no error.
       permissionsDb(c).run("DELETE FROM dapp_permissions WHERE dapp = ? AND address = ?",
                            {stringParam(params, 0), stringParam(params, 1)});
       return ordered_json();
     }},
};

}  // namespace
}  // namespace local_backend
