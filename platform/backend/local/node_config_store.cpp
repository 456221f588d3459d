/*
 * Builds the node configuration as JSON from fixed defaults and lays a profile's stored values
 * over it, one table row per JSON pointer. Reader and writer both create the table when it is
 * missing, so neither has to be called first. A change of the log backup count is checked, then
 * stored through the backend's runLocked, and shows when the configuration is next built.
 */
#include "platform/backend/local/node_config_store.h"

#include "platform/backend/local/backend.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/request_text.h"
#include "platform/backend/local/sqlite_db.h"

namespace local_backend {

namespace {

using nlohmann::ordered_json;

void ensureTable(SqliteDb& db) {
  db.exec("CREATE TABLE IF NOT EXISTS node_config (pointer TEXT PRIMARY KEY, value TEXT NOT NULL)");
}

}  // namespace

ordered_json nodeConfigOf(ProfileDb* profile, const std::string& dataRoot) {
  std::string installationId;
  if (profile) {
    const ordered_json settings = profile->settings();
    if (auto it = settings.find("installation-id"); it != settings.end() && it->is_string()) installationId = *it;
  }
  ordered_json config;
  config["LogLevel"] = "INFO";
  config["LogMaxBackups"] = 10;
  config["DataDir"] = dataRoot;
  config["LogFile"] = "geth.log";
  config["ZephelV2Config"] = {{"LightClient", false}};
  config["TorrentConfig"] = {{"Enabled", false}};
  config["OrvaneStorageConfig"] = {{"Enabled", false}};
  config["BrevikProxyConfig"] = {{"Enabled", false}};
  config["ShhextConfig"] = {{"InstallationID", installationId}};
  if (!profile) return config;
  SqliteDb& db = profile->db();
  ensureTable(db);
  // Pointer order puts a parent before what lies beneath it: "/A" is laid down before "/A/B", so
  // the object does not wipe out the single value.
  db.run("SELECT pointer, value FROM node_config ORDER BY pointer", {}, [&](const SqliteDb::Row& row) {
    const ordered_json value = ordered_json::parse(row.text(1), nullptr, false);
    // A value that does not parse leaves the default standing. Indexing by pointer creates missing
    // members, so a row can also add a setting the defaults lack.
    if (!value.is_discarded()) config[ordered_json::json_pointer(row.text(0))] = value;
  });
  return config;
}

void storeNodeConfigValue(ProfileDb& profile, const std::string& pointer, const ordered_json& value) {
  SqliteDb& db = profile.db();
  ensureTable(db);
  // One row per pointer: storing again replaces the value. dump() keeps the quotes of a string,
  // which the parse in nodeConfigOf needs.
  db.run("INSERT INTO node_config (pointer, value) VALUES (?, ?) "
         "ON CONFLICT(pointer) DO UPDATE SET value = excluded.value",
         {pointer, value.dump()});
}

std::string setProfileLogMaxBackups(const char* requestJson) {
  const ordered_json request = ordered_json::parse(requestJson ? requestJson : "", nullptr, false);
  // For anything but an object n is only a placeholder; the next test returns before it is
  // dereferenced.
  const auto n = request.is_object() ? request.find("maxLogBackups") : request.end();
  if (!request.is_object() || n == request.end() || !n->is_number_integer())
    return statusReply("maxLogBackups must be an integer");
  const std::int64_t value = n->get<std::int64_t>();
  if (value < 1 || value > 50) return statusReply("maxLogBackups must be between 1 and 50");
  try {
    Backend::instance().runLocked([&](MethodContext& c) {
      storeNodeConfigValue(c.profile(), "/LogMaxBackups", value);
      return ordered_json();
    });
  } catch (const std::exception& error) {
    return statusReply(error.what());
  }
  return statusReply("");
}

}  // namespace local_backend
