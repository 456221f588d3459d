#include "services/settings/service.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"

namespace settings {

namespace {

const vlog::Logger kLog{"settings-service"};

bool boolResult(const std::string& method) {
  const nlohmann::ordered_json result = callPrivateRPC(method, nlohmann::ordered_json::array()).result;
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
  m_settings = readSettingsDto(callPrivateRPC("settings_getSettings", nlohmann::ordered_json::array()).result.dump());
  m_newsFeedEnabled = boolResult("newsfeed_enabled");
  m_newsNotificationsEnabled = boolResult("newsfeed_notificationsEnabled");
  m_newsRSSEnabled = boolResult("newsfeed_rSSEnabled");
  if (!m_settings.syncingOnMobileNetwork) {
    saveSetting("syncing-on-mobile-network?", true);
    m_settings.syncingOnMobileNetwork = true;
  }
}

void Service::saveSetting(std::string_view key, bool value) {
  callPrivateRPC("settings_saveSetting", nlohmann::ordered_json::array({std::string(key), value}));
}

void Service::destroy() {}

}  // namespace settings
