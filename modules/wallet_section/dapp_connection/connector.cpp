#include "modules/wallet_section/dapp_connection/connector.h"

#include <utility>

#include "core/events/event_subscriptions.h"

namespace dapps_connector {

namespace {
constexpr const char* kConnectorSignals[] = {
    "connector.sendRequestAccounts", "connector.sendTransaction", "connector.dAppPermissionGranted",
    "connector.dAppPermissionRevoked", "connector.Sign", "connector.dAppChainIdSwitched",
    "connector.dAppAccountChanged",
};
}  // namespace

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool, QObject* parent)
    : BridgeObject(parent), m_events(std::move(events)), m_threadpool(std::move(threadpool)) {}

Service::~Service() = default;

void Service::init() {
  if (!m_events) return;
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  for (const char* type : kConnectorSignals)
    m_subscriptions->on(std::string("signal:") + type,
                        [this, type](const Args&) { emit connectorSignal(QString::fromLatin1(type)); });
}

Controller::Controller(std::shared_ptr<Service> service, std::shared_ptr<EventEmitter> events, QObject* parent)
    : BridgeObject(parent), m_service(std::move(service)), m_events(std::move(events)) {
  if (m_service) QObject::connect(m_service.get(), &Service::connectorSignal, this, &Controller::connectorSignal);
}

Controller::~Controller() = default;

}  // namespace dapps_connector
