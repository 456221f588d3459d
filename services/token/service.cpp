/*
 * Connects the token service to the events that make its data stale and starts the first load.
 * init() builds the two debouncers, subscribes, then requests a full refresh and the swap support
 * prefetches. Later signals repeat parts of that load: new token lists refresh all tokens, while a
 * network mode change leaves that part out. destroy() ends the flow of events.
 */
#include "services/token/service.h"

#include <utility>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "qml_bridge/debouncer.h"
#include "records/signals/signal_events.h"
#include "records/settings/settings_events.h"
#include "records/signals/wallet_signal.h"

namespace token {

// The members are initialised in declaration order, so m_events copies the pointer before
// m_subscriptions, declared last, moves it away.
Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<settings::Service> settingsService)
    : m_events(events),
      m_threadpool(std::move(threadpool)),
      m_networkService(std::move(networkService)),
      m_settingsService(std::move(settingsService)),
      m_subscriptions(std::move(events)) {}

Service::~Service() = default;

void Service::init() {
  constexpr std::int64_t kMarketDataDelayMs = 1000;
  constexpr std::int64_t kMarketDataCheckMs = 500;
  constexpr std::int64_t kMissingTokensDelayMs = 200;
  constexpr std::int64_t kMissingTokensCheckMs = 100;
  // Both debouncers exist before the subscriptions below, whose handlers call through the pointer
  // without a null check.
  m_marketDataDebouncer = bridge::newDebouncer(m_threadpool, kMarketDataDelayMs, kMarketDataCheckMs);
  m_marketDataDebouncer->registerCall0([this] { fetchMarketValuesAndPrices(); });
  m_missingTokensDebouncer = bridge::newDebouncer(m_threadpool, kMissingTokensDelayMs, kMissingTokensCheckMs);
  m_missingTokensDebouncer->registerCall0([this] { fetchMissingTokens(); });

  m_subscriptions.on(signal_records::kWalletSignal, [this](const signal_records::WalletSignal& signal) {
    if (signal.eventType == "wallet-tick-reload") m_marketDataDebouncer->call();
  });
  m_subscriptions.on(signal_records::kWalletTokenListsUpdatedSignal, [this](const Args&) {
    refreshTokens(true);
    fetchAllTokenLists();
  });
  m_subscriptions.on(records::settings::kNetworkModeUpdated, [this](const Args&) {
    refreshTokens(false);
    prefetchParaswapSupport();
    prefetchLiFiSupport();
  });
  // Prices are stored with their currency, so getTokenPrice() gives 0 after a change until this
  // fetch has answered.
  m_subscriptions.on(records::settings::kCurrencyUpdated, [this](const Args&) { m_marketDataDebouncer->call(); });

  refreshTokens(true);
  prefetchParaswapSupport();
  prefetchLiFiSupport();
}

void Service::destroy() {
  // Disconnecting does not stop tasks already running; slots that test this flag drop the answers
  // that still arrive.
  m_destroyed = true;
  m_subscriptions.disconnectAll();
}

}  // namespace token
