/*
 * Relays a fixed list of service events to QML as one signal that carries only the event's name;
 * the event's arguments are dropped. All the work happens in the constructor, which subscribes
 * first and then calls the service. Either dependency may be null, and its part is then skipped.
 */
#include "modules/wallet_section/dapp_connection/connector.h"

#include <exception>
#include <string>
#include <utility>

#include "core/events/event_subscriptions.h"
#include "core/log/log.h"
#include "services/connector/service.h"

namespace dapps_connector {

namespace {

constexpr vlog::Logger kLog("connector-controller");

constexpr const char* kServiceEvents[] = {
    "ConnectorSendRequestAccounts", "ConnectorSendTransaction", "ConnectorGrantDAppPermission",
    "ConnectorRevokeDAppPermission", "ConnectorSign", "ConnectorDAppChainIdSwitched", "ConnectorAccountChanged",
    "WCSessionProposal", "WCSessionRequest", "WCSessionDelete", "ConnectorCallRPCResult", "WCPairResult",
    "WCApproveSessionResult", "WCRejectSessionResult", "WCSessionRequestAnswerResult", "WCEmitEventResult",
    "WCGetActiveSessionsResult", "WCDisconnectSessionResult",
};

}  // namespace

Controller::Controller(std::shared_ptr<connector::Service> service, std::shared_ptr<EventEmitter> events,
                       QObject* parent)
    : BridgeObject(parent), m_service(std::move(service)), m_events(std::move(events)) {
  if (m_events) {
    m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
    // The lambda copies the pointer, which stays valid because it refers to a string literal.
    for (const char* name : kServiceEvents)
      m_subscriptions->on(name, [this, name](const Args&) { emit connectorSignal(QString::fromLatin1(name)); });
  }
  if (!m_service) return;
  m_service->setControllerHandler([] {});
  try {
    // A standard exception here is logged and swallowed, so the controller is still constructed
    // with its subscriptions in place.
    m_service->deleteEphemeralDApps();
  } catch (const std::exception& error) {
    kLog.error("deleting the ephemeral dapps failed", {{"error", std::string(error.what())}});
  }
}

// Defined here, where EventSubscriptions is a complete type, as the unique_ptr member needs for
// its deletion.
Controller::~Controller() = default;

}  // namespace dapps_connector
