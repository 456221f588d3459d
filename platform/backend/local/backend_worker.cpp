/*
 * Runs queued jobs one at a time on a single thread. post adds a job and wakes run, which takes it
 * out and executes it unlocked. The queue, m_busy and m_stopping are shared under m_mutex, and
 * waitIdle sleeps until the queue is empty and m_busy is false.
 */
#include "platform/backend/local/backend_worker.h"

namespace local_backend {

BackendWorker::BackendWorker() = default;

// Unlike stop, this keeps m_jobs, so run works through the jobs still queued before the join
// returns.
BackendWorker::~BackendWorker() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

void BackendWorker::stop() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
    m_jobs.clear();
  }
  m_wake.notify_all();
  // A job may call stop on the worker's own thread, which cannot join itself.
  if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
}

void BackendWorker::post(std::function<void()> job) {
  {
    std::lock_guard lock(m_mutex);
    if (m_stopping) return;
    m_jobs.push_back(std::move(job));
    // Made under the lock, which the thread takes first.
    if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
  }
  m_wake.notify_one();
}

bool BackendWorker::waitIdle(std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_mutex);
  return m_idle.wait_for(lock, timeout, [&] { return m_jobs.empty() && !m_busy; });
}

void BackendWorker::run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [&] { return m_stopping || !m_jobs.empty(); });
    if (m_jobs.empty()) return;  // stopping with nothing left
    auto job = std::move(m_jobs.front());
    m_jobs.pop_front();
    m_busy = true;
    // Unlocked so that a job can itself call post without deadlocking.
    lock.unlock();
    try {
      job();
    } catch (...) {
      // A job reports its own failures; nothing may end the worker.
    }
    lock.lock();
    m_busy = false;
    if (m_jobs.empty()) m_idle.notify_all();
  }
}

}  // namespace local_backend
