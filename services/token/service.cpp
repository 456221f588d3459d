#include "services/token/service.h"

#include <utility>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "qml_bridge/debouncer.h"

namespace token {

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
  m_marketDataDebouncer = bridge::newDebouncer(m_threadpool, kMarketDataDelayMs, kMarketDataCheckMs);
  m_missingTokensDebouncer = bridge::newDebouncer(m_threadpool, kMissingTokensDelayMs, kMissingTokensCheckMs);
}

void Service::destroy() {
  m_destroyed = true;
  m_subscriptions.disconnectAll();
}

}  // namespace token
