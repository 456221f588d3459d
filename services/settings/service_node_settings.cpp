// The settings of the messaging node that live in the settings record: the fleet and
// whether history nodes are used.
#include <exception>
#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "services/settings/service.h"

namespace settings {

namespace {
const vlog::Logger kLog{"settings-service"};
}  // namespace

bool Service::setFleet(const std::string& fleet) {
  if (!saveSetting("fleet", fleet)) return false;
  m_settings.fleet = fleet;
  return true;
}

bool Service::toggleUseMailservers(bool value) {
  try {
    callPrivateRPC("zephelext_toggleUseMailservers", nlohmann::ordered_json::array({value}));
  } catch (const std::exception& error) {
    kLog.error("saving use mailservers error: ", {{"errDesription", error.what()}});
    return false;
  }
  m_settings.useMailservers = value;
  return true;
}

}  // namespace settings
