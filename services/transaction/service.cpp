/*
 * Sets up the transaction service and ties its handlers to the backend's wallet signals. init
 * connects one handler to each signal kind, covering history, routes and the steps of sending, and
 * destroy cuts them all off again. The history handler here passes two kinds of wallet event on to
 * the event bus.
 */
#include "services/transaction/service.h"

#include <utility>

#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "core/log/log.h"
#include "records/signals/signal_events.h"
#include "records/signals/wallet_signal.h"
#include "records/wallet/transaction_decoded_args.h"
#include "services/transaction/transaction_args.h"

namespace transaction {

// The subscriptions are built from m_events, not from the parameter, which has been moved from by
// then; m_events must therefore stay declared before m_subscriptions.
Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<currency::Service> currencyService,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<token::Service> tokenService)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_currencyService(std::move(currencyService)),
      m_networkService(std::move(networkService)),
      m_settingsService(std::move(settingsService)),
      m_tokenService(std::move(tokenService)),
      m_subscriptions(std::make_unique<EventSubscriptions>(m_events)) {}

// Defined here because the header only forward-declares EventSubscriptions, and the unique_ptr
// needs the full type to delete it.
Service::~Service() = default;

void Service::init() {
  using signal_records::WalletSignal;
  auto& on = *m_subscriptions;
  // The handlers capture a bare `this`, so they must not run once the service is gone.
  on.on(signal_records::kWalletSignal, [this](const WalletSignal& s) { handleWalletEvent(s); });
  on.on(signal_records::kWalletSuggestedRoutesSignal, [this](const WalletSignal& s) { handleSuggestedRoutes(s); });
  on.on(signal_records::kWalletRouterSendingTransactionsStartedSignal,
        [this](const WalletSignal& s) { handleSendingStarted(s); });
  on.on(signal_records::kWalletRouterSignTransactionsSignal, [this](const WalletSignal& s) { handleSignTransactions(s); });
  on.on(signal_records::kWalletRouterTransactionsSentSignal, [this](const WalletSignal& s) { handleTransactionsSent(s); });
  on.on(signal_records::kWalletTransactionStatusChangedSignal, [this](const WalletSignal& s) { handleStatusChanged(s); });
}

void Service::destroy() { m_subscriptions->disconnectAll(); }

// Other wallet events belong to other services.
void Service::handleWalletEvent(const signal_records::WalletSignal& signal) {
  // Both events go out with empty Args: listeners learn that it happened, without the signal's
  // details.
  if (signal.eventType == "fetching-history-error")
    m_events->emitEvent(kHistoryErrorEvent, Args());
  else if (signal.eventType == "non-archival-node-detected")
    m_events->emitEvent(records::wallet::kHistoryNonArchivalNodeEvent, Args());
}

}  // namespace transaction
