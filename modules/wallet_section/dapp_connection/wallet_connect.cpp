/*
 * Stores the services that wallet-connect sessions share and relays three background answers to
 * QML as signals without data. Nothing is relayed until init() has subscribed, and the
 * subscriptions then live as long as the controller that owns them.
 */
#include "modules/wallet_section/dapp_connection/wallet_connect.h"

#include <utility>

#include "core/events/event_subscriptions.h"
#include "modules/wallet_section/dapp_connection/wallet_connect_events.h"

namespace wallet_connect {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<transaction::Service> transactionService, QObject* parent)
    : BridgeObject(parent),
      m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_settingsService(std::move(settingsService)),
      m_transactionService(std::move(transactionService)) {}

Service::~Service() = default;

Controller::Controller(std::shared_ptr<Service> service, std::shared_ptr<wallet_account::Service> walletAccountService,
                       std::shared_ptr<EventEmitter> events, QObject* parent)
    : BridgeObject(parent),
      m_service(std::move(service)),
      m_walletAccountService(std::move(walletAccountService)),
      m_events(std::move(events)) {}

// Defaulted here, where EventSubscriptions is a complete type; the header only declares it, and
// the unique_ptr needs the full type to delete it.
Controller::~Controller() = default;

void Controller::init() {
  // Without an emitter the controller stays usable but silent.
  if (!m_events) return;
  // The handlers capture this, so the subscriptions must not outlive the controller.
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  m_subscriptions->on(kEstimatedTimeResponse, [this](const Args&) { emit estimatedTimeResponse(); });
  m_subscriptions->on(kSuggestedFeesResponse, [this](const Args&) { emit suggestedFeesResponse(); });
  m_subscriptions->on(kEstimatedGasResponse, [this](const Args&) { emit estimatedGasResponse(); });
}

}  // namespace wallet_connect
