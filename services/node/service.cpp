#include "services/node/service.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "core/events/event_subscriptions.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "records/signals/connector_signals.h"
#include "records/signals/signal_events.h"

namespace node {

namespace {

const vlog::Logger& log() {
  static const vlog::Logger logger{"node-service"};
  return logger;
}

}  // namespace

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<node_configuration::Service> nodeConfigurationService)
    : m_events(std::move(events)),
      m_settingsService(std::move(settingsService)),
      m_nodeConfigurationService(std::move(nodeConfigurationService)) {}

Service::~Service() = default;

void Service::init() {
  try {
    const auto result = callPrivateRPC("zephelext_connectionStatus", nlohmann::ordered_json::array()).result;
    if (result.is_object())
      if (const auto online = result.find("isOnline"); online != result.end() && online->is_boolean())
        m_online = online->get<bool>();
  } catch (const std::exception& error) {
    log().error("error: ", {{"procName", std::string("connectionStatus")}, {"errDesription", std::string(error.what())}});
  }
  if (!m_events) return;
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  m_subscriptions->on(
      signal_records::kZephelConnectionStatusChangeSignal, [this](const auto& signal) { m_online = signal.isOnline; });
}

void Service::destroy() { m_subscriptions.reset(); }

}  // namespace node
