/*
 * Frees handed-over objects on one thread, started by the first release(): run() takes them off
 * the deque in order, and drain() and the destructor wait for it to catch up.
 */
#include "services/token/release_queue.h"

#include <utility>

namespace token {

ReleaseQueue::~ReleaseQueue() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
  m_queue.clear();
}

void ReleaseQueue::release(std::shared_ptr<void> object) {
  if (!object) return;
  {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(object));
    if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
  }
  m_wake.notify_one();
}

void ReleaseQueue::drain() {
  std::unique_lock lock(m_mutex);
  m_drained.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

void ReleaseQueue::run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
    // Reached with an empty queue only when stopping, so objects queued before the stop are still
    // released first.
    if (m_queue.empty()) return;
    std::shared_ptr<void> object = std::move(m_queue.front());
    m_queue.pop_front();
    m_busy = true;
    // A long destructor must not hold up release(); m_busy tells drain() that an object already
    // off the queue is still being freed.
    lock.unlock();
    object.reset();
    lock.lock();
    m_busy = false;
    if (m_queue.empty()) m_drained.notify_all();
  }
}

}  // namespace token
