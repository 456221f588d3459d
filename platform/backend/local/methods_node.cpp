// Node and about calls: the node settings of the advanced settings, kept in the
// profile's node configuration, the client version and the update check.
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/node_config_store.h"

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
};

}  // namespace
}  // namespace local_backend
