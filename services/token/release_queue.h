// Releases large caches off the main thread. A token refresh replaces tables of
// a hundred thousand items; freeing the old ones costs the main thread far more than
// taking the new ones in, so they are handed to a thread of this queue instead. The
// items are never changed after construction and only their reference counts are
// touched there, which are atomic.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace token {

class ReleaseQueue {
 public:
  ReleaseQueue() = default;
  // Releases what is still queued, then joins the thread.
  ~ReleaseQueue();
  ReleaseQueue(const ReleaseQueue&) = delete;
  ReleaseQueue& operator=(const ReleaseQueue&) = delete;

  // Takes over one reference; the thread starts with the first.
  void release(std::shared_ptr<void> object);
  // Blocks until everything handed over so far is released (tests, benchmarks).
  void drain();

 private:
  void run();

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_drained;
  std::deque<std::shared_ptr<void>> m_queue;
  bool m_busy = false;
  bool m_stop = false;
  std::thread m_thread;
};

}  // namespace token
