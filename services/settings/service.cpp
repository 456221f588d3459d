#include "services/settings/service.h"

#include <atomic>
#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/backend/backend_text.h"
#include "core/errors.h"
#include "core/log/log.h"
#include "platform/backend/veltrix_backend.h"

namespace settings {

namespace {

const vlog::Logger kLog{"settings-service"};

// STAND-IN until the JSON-RPC core lands: one backend call, its result or an
// RpcException naming the method and the backend's error.
nlohmann::ordered_json callRpc(const std::string& method, nlohmann::ordered_json params) {
  static std::atomic<long long> nextId{0};
  const nlohmann::ordered_json request{
      {"jsonrpc", "2.0"}, {"id", nextId++}, {"method", method}, {"params", std::move(params)}};
  const nlohmann::ordered_json reply =
      nlohmann::ordered_json::parse(callBackendExport(&CallPrivateRPC, request.dump()), nullptr, false);
  if (!reply.is_object()) throw RpcException(method + ": the backend's reply is not JSON");
  if (const auto error = reply.find("error"); error != reply.end() && !error->is_null()) {
    throw RpcException(method + ": " + error->dump());
  }
  const auto result = reply.find("result");
  return result == reply.end() ? nlohmann::ordered_json() : *result;
}

bool boolResult(const std::string& method) {
  const nlohmann::ordered_json result = callRpc(method, nlohmann::ordered_json::array());
  return result.is_boolean() && result.get<bool>();
}

}  // namespace

Service::Service(std::shared_ptr<EventEmitter> events) : m_events(std::move(events)) {}

void Service::init() {
  try {
    fetchSettings();
  } catch (const VeltrixError& error) {
    kLog.error("error: ", {{"errDesription", error.what()}});
  }
  m_initialized = true;
}

void Service::fetchSettings() {
  m_settings = readSettingsDto(callRpc("settings_getSettings", nlohmann::ordered_json::array()).dump());
  m_newsFeedEnabled = boolResult("newsfeed_enabled");
  m_newsNotificationsEnabled = boolResult("newsfeed_notificationsEnabled");
  m_newsRSSEnabled = boolResult("newsfeed_rSSEnabled");
  if (!m_settings.syncingOnMobileNetwork) {
    saveSetting("syncing-on-mobile-network?", true);
    m_settings.syncingOnMobileNetwork = true;
  }
}

void Service::saveSetting(std::string_view key, bool value) {
  callRpc("settings_saveSetting", nlohmann::ordered_json::array({std::string(key), value}));
}

void Service::destroy() {}

}  // namespace settings
