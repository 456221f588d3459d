/*
 * Keeps one online flag in step with the backend. Signals and the single query made by init() both
 * end in setConnected(), which drops repeats and emits an event for a real change.
 */
#include "services/node/service.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "core/utils/exception_type.h"
#include "records/signals/signal_events.h"
#include "services/node/node_events.h"

namespace node {

namespace {

const vlog::Logger kLog{"node-service"};
const vlog::Logger kRpcLog{"rpc-node"};

}  // namespace

// m_subscriptions is built from m_events by its initializer in the class, so m_events must stay
// declared before it.
Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<node_configuration::Service> nodeConfigurationService)
    : m_events(std::move(events)),
      m_settingsService(std::move(settingsService)),
      m_nodeConfigurationService(std::move(nodeConfigurationService)) {}

Service::~Service() = default;

void Service::init() {
  m_subscriptions.on(signal_records::kZephelConnectionStatusChangeSignal,
                     [this](const signal_records::MessagingConnectionSignal& signal) { setConnected(signal.isOnline); });
  // Asked after subscribing, so that a change signalled once the answer is in already finds its
  // handler.
  setConnected(getConnectionStatus());
}

void Service::destroy() { m_subscriptions.disconnectAll(); }

void Service::setConnected(bool connected) {
  if (connected == m_connected) return;
  kLog.info("zephel connection status changed", {{"connected", connected}});
  // Stored before the event goes out, so a handler that calls isOnline() reads the new state.
  m_connected = connected;
  m_events->emitEvent(connected ? kMessagingNetworkConnected : kMessagingNetworkDisconnected, Args{});
}

bool Service::getConnectionStatus() {
  try {
    const auto result = callPrivateRPC(messengerMethodName("connectionStatus"), nlohmann::ordered_json::array()).result;
    if (!result.is_object()) return false;
    const auto online = result.find("isOnline");
    // The type is checked first because get<bool>() throws on another type; an "isOnline" of 1 or
    // "true" therefore counts as offline without a log entry.
    return online != result.end() && online->is_boolean() && online->get<bool>();
  } catch (const std::exception& error) {
    kRpcLog.error("error:", {{"methodName", "getConnectionStatus"},
                             {"errName", exceptionTypeName(error)},
                             {"errDesription", error.what()}});
    return false;
  }
}

}  // namespace node
