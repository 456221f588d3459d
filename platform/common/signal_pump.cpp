/*
 * Delivers queued texts from one thread, which sleeps until the earliest is due. m_mutex guards
 * the state shared by posters, waiters and run(), which releases it only to sleep and while the
 * callback runs; m_delivering marks that second gap for the waiters.
 */
#include "platform/common/signal_pump.h"

namespace platform {

SignalPump::SignalPump() = default;

SignalPump::~SignalPump() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_all();
  // Joined without the lock, which run() needs to leave its loop; texts still queued are dropped.
  if (m_thread.joinable()) m_thread.join();
}

void SignalPump::setCallback(Callback callback) {
  std::unique_lock lock(m_mutex);
  m_callback = callback;
  if (std::this_thread::get_id() == m_thread.get_id()) return;
  m_delivered.wait(lock, [&] { return !m_delivering; });
}

void SignalPump::post(std::string text, std::chrono::milliseconds delay) {
  {
    std::lock_guard lock(m_mutex);
    // multimap places an equal key behind those already there, which keeps the posting order.
    m_queue.emplace(Clock::now() + delay, std::move(text));
    // Made under the lock, which the thread takes first: it finds itself in m_thread.
    if (!m_thread.joinable() && !m_stopping) m_thread = std::thread([this] { run(); });
  }
  m_wake.notify_all();
}

void SignalPump::dropPending() {
  std::lock_guard lock(m_mutex);
  m_queue.clear();
  m_idle.notify_all();
  m_delivered.notify_all();
}

bool SignalPump::waitIdle(std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_mutex);
  return m_idle.wait_for(lock, timeout, [&] { return m_queue.empty() && !m_delivering; });
}

bool SignalPump::waitDueDelivered(std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_mutex);
  if (std::this_thread::get_id() == m_thread.get_id()) return false;
  // Taken once, so texts that fall due after the call began need not be delivered. Without a
  // callback nothing would arrive, so the wait ends then too.
  const Clock::time_point due = Clock::now();
  return m_delivered.wait_for(lock, timeout, [&] {
    return !m_delivering && (m_queue.empty() || m_queue.begin()->first > due || !m_callback);
  });
}

void SignalPump::run() {
  std::unique_lock lock(m_mutex);
  while (!m_stopping) {
    if (m_queue.empty()) {
      m_wake.wait(lock);
      continue;
    }
    auto first = m_queue.begin();
    if (first->first > Clock::now()) {
      // A copy: while this waits, dropPending may free the queue's first entry.
      const Clock::time_point due = first->first;
      m_wake.wait_until(lock, due);
      continue;
    }
    std::string text = std::move(first->second);
    m_queue.erase(first);
    Callback callback = m_callback;
    // Set before the unlock, so that setCallback waits for this delivery even if it gets the lock
    // before the copied callback is called.
    m_delivering = true;
    lock.unlock();
    if (callback) callback(text.c_str());
    lock.lock();
    m_delivering = false;
    m_delivered.notify_all();
    if (m_queue.empty()) m_idle.notify_all();
  }
}

}  // namespace platform
