#include "platform/backend/local/wallet_ticker.h"

#include <nlohmann/json.hpp>

#include "platform/backend/local/backend.h"
#include "platform/common/standin_speed.h"

namespace local_backend {

// Made on the first start, from inside a method: after the backend, so it is gone
// (its thread joined) before the backend is.
WalletTicker& WalletTicker::instance() {
  static WalletTicker ticker;
  return ticker;
}

WalletTicker::~WalletTicker() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

void WalletTicker::start(Backend& backend) {
  const auto period = platform::scaledDelay(std::chrono::duration_cast<std::chrono::milliseconds>(kPeriod));
  {
    std::lock_guard lock(m_mutex);
    m_backend = &backend;
    m_generation = backend.generation();
    m_period = period;
    m_active = period.count() > 0;
    m_due = Clock::now() + period;
    if (m_active && !m_thread.joinable()) m_thread = std::thread([this] { run(); });
  }
  m_wake.notify_all();
}

void WalletTicker::run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    if (m_active)
      m_wake.wait_until(lock, m_due, [&] { return m_stopping || !m_active || Clock::now() >= m_due; });
    else
      m_wake.wait(lock, [&] { return m_stopping || m_active; });
    if (m_stopping) return;
    if (!m_active || Clock::now() < m_due) continue;
    Backend* backend = m_backend;
    const std::uint64_t generation = m_generation;
    m_due = Clock::now() + m_period;
    // The store lock is taken without this one held: a method may be starting the
    // ticks over right now.
    lock.unlock();
    const bool live = backend->runAction(generation, nlohmann::ordered_json{{"do", "walletTick"}});
    lock.lock();
    if (!live && generation == m_generation) m_active = false;
  }
}

}  // namespace local_backend
