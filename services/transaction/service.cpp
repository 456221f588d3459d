#include "services/transaction/service.h"

#include <utility>

#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "core/log/log.h"
#include "records/signals/wallet_signal.h"
#include "records/wallet/transaction_decoded_args.h"
#include "services/transaction/transaction_args.h"

namespace transaction {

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

Service::~Service() = default;

void Service::init() {
  using signal_records::WalletSignal;
  auto& on = *m_subscriptions;
  on.on<WalletSignal>("signal:wallet", [this](const WalletSignal& s) { handleWalletEvent(s); });
  on.on<WalletSignal>("signal:wallet.suggested.routes", [this](const WalletSignal& s) { handleSuggestedRoutes(s); });
  on.on<WalletSignal>("signal:wallet.router.sending-transactions-started",
                      [this](const WalletSignal& s) { handleSendingStarted(s); });
  on.on<WalletSignal>("signal:wallet.router.sign-transactions",
                      [this](const WalletSignal& s) { handleSignTransactions(s); });
  on.on<WalletSignal>("signal:wallet.router.transactions-sent",
                      [this](const WalletSignal& s) { handleTransactionsSent(s); });
  on.on<WalletSignal>("signal:wallet.transaction.status-changed",
                      [this](const WalletSignal& s) { handleStatusChanged(s); });
}

void Service::destroy() { m_subscriptions->disconnectAll(); }

// Other wallet events belong to other services.
void Service::handleWalletEvent(const signal_records::WalletSignal& signal) {
  if (signal.eventType == "fetching-history-error")
    m_events->emitEvent(kHistoryErrorEvent, Args());
  else if (signal.eventType == "non-archival-node-detected")
    m_events->emitEvent(records::wallet::kHistoryNonArchivalNodeEvent, Args());
}

}  // namespace transaction
