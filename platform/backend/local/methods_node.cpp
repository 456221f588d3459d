// Node and about calls: the node settings of the advanced settings, kept in the
// profile's node configuration, the client version and the update check.
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/backend/local/method_table.h"
#include "platform/backend/local/node_config_store.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/sqlite_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

// params[0] as an object holding `key` of the given kind.
const ordered_json& memberParam(const ordered_json& params, const char* key, ordered_json::value_t kind) {
  const ordered_json& object = param(params, 0);
  const auto it = object.is_object() ? object.find(key) : object.end();
  if (!object.is_object() || it == object.end() || it->type() != kind)
    throw RpcFailure(kInvalidParams, std::string("parameter 0 needs ") + key);
  return *it;
}

// Community history archives are served by at most one of the two protocols.
ordered_json storeArchiveProtocol(MethodContext& c, bool torrent, bool storage) {
  storeNodeConfigValue(c.profile(), "/TorrentConfig/Enabled", torrent);
  storeNodeConfigValue(c.profile(), "/OrvaneStorageConfig/Enabled", storage);
  return ordered_json();
}

bool isNodeLogLevel(const std::string& name) {
  for (const char* known : {"TRACE", "DEBUG", "INFO", "NOTICE", "WARN", "ERROR", "FATAL"})
    if (name == known) return true;
  return false;
}

// A random version-4 UUID text: a collection's request id.
std::string randomRequestId() {
  std::random_device device;
  unsigned char bytes[16];
  for (auto& b : bytes) b = static_cast<unsigned char>(device());
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
  std::string text;
  char hex[3];
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
    text += hex;
  }
  return text;
}

// An SQL identifier in double quotes, for names the database itself listed.
std::string quotedIdentifier(const std::string& name) {
  std::string out = "\"";
  for (char ch : name) out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return out + "\"";
}

// The profile database's tables with their row counts, in name order, and its size.
ordered_json storageStatistics(ProfileDb& profile) {
  SqliteDb& db = profile.db();
  std::vector<std::string> names;
  db.run("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name", {},
         [&](const SqliteDb::Row& row) { names.push_back(row.text(0)); });
  ordered_json tables = ordered_json::array();
  for (const std::string& name : names) {
    long long rows = 0;
    db.run(("SELECT COUNT(*) FROM " + quotedIdentifier(name)).c_str(), {},
           [&](const SqliteDb::Row& row) { rows = row.integer(0); });
    tables.push_back({{"name", name}, {"rows", rows}});
  }
  long long pages = 0, pageSize = 0;
  db.run("PRAGMA page_count", {}, [&](const SqliteDb::Row& row) { pages = row.integer(0); });
  db.run("PRAGMA page_size", {}, [&](const SqliteDb::Row& row) { pageSize = row.integer(0); });
  return {{"databaseBytes", pages * pageSize}, {"tables", tables}};
}

const MethodRegistration kNode{
    {"web3_clientVersion", [](MethodContext&, const ordered_json&) { return ordered_json("veltrix-local/0.1"); }},
    {"updates_check",
     [](MethodContext& c, const ordered_json&) {
       c.signal("update.available", {{"available", false}, {"version", ""}, {"url", ""}});
       return ordered_json();
     }},
    {"zephelext_setLightClient",
     [](MethodContext& c, const ordered_json& params) {
       storeNodeConfigValue(c.profile(), "/ZephelV2Config/LightClient",
                            memberParam(params, "enabled", ordered_json::value_t::boolean));
       return ordered_json();
     }},
    {"zephelext_setLogLevel",
     [](MethodContext& c, const ordered_json& params) {
       const std::string level = memberParam(params, "logLevel", ordered_json::value_t::string);
       if (!isNodeLogLevel(level)) throw RpcFailure(kInvalidParams, "unknown log level");
       storeNodeConfigValue(c.profile(), "/LogLevel", level);
       return ordered_json();
     }},
    {"zephelext_enableCommunityHistoryArchiveProtocol",
     [](MethodContext& c, const ordered_json&) { return storeArchiveProtocol(c, true, false); }},
    {"zephelext_enableOrvaneStorageCommunityHistoryArchiveProtocol",
     [](MethodContext& c, const ordered_json&) { return storeArchiveProtocol(c, false, true); }},
    {"zephelext_disableCommunityHistoryArchiveProtocol",
     [](MethodContext& c, const ordered_json&) { return storeArchiveProtocol(c, false, false); }},
    // Answers a request id at once; a progress signal per table follows, then the result.
    {"storagestats_collect",
     [](MethodContext& c, const ordered_json&) {
       const ordered_json data = storageStatistics(c.profile());
       const std::string id = randomRequestId();
       const auto total = static_cast<std::int64_t>(data["tables"].size());
       for (std::int64_t step = 1; step <= total; ++step)
         c.signal("storage-stats.progress", {{"requestId", id}, {"step", step}, {"total", total}},
                  std::chrono::milliseconds(step));
       c.signal("storage-stats.result", {{"requestId", id}, {"error", ""}, {"data", data}},
                std::chrono::milliseconds(total + 1));
       return ordered_json(id);
     }},
};

}  // namespace
}  // namespace local_backend
