#include "services/node/service.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "records/signals/connector_signals.h"

namespace node {

namespace {
const vlog::Logger kLog{"node-service"};
}  // namespace

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<node_configuration::Service> nodeConfigurationService)
    : m_events(events),
      m_settingsService(std::move(settingsService)),
      m_nodeConfigurationService(std::move(nodeConfigurationService)),
      m_subscriptions(std::move(events)) {}

void Service::init() {
  m_subscriptions.on<signal_records::MessagingConnectionSignal>(
      "signal:zephel.connection.status.change",
      [this](const signal_records::MessagingConnectionSignal& signal) { m_isOnline = signal.isOnline; });
  try {
    const auto response = callPrivateRPC("zephelext_connectionStatus", nlohmann::ordered_json::array());
    const auto online = response.result.is_object() ? response.result.find("isOnline") : response.result.end();
    if (response.result.is_object() && online != response.result.end() && online->is_boolean())
      m_isOnline = online->get<bool>();
  } catch (const std::exception& error) {
    kLog.error("error getting the connection status", {{"errDescription", std::string(error.what())}});
  }
}

void Service::destroy() { m_subscriptions.disconnectAll(); }

}  // namespace node
