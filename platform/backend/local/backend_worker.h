// The backend's worker: one thread that runs slow jobs (the key derivation of
// creation, restore and login) in the order they were queued, after the export
// that queued them has returned.
// The thread starts with the first job: a start that derives no key makes none.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace local_backend {

class BackendWorker {
 public:
  BackendWorker();
  ~BackendWorker();
  BackendWorker(const BackendWorker&) = delete;
  BackendWorker& operator=(const BackendWorker&) = delete;

  void post(std::function<void()> job);
  // Blocks until every job queued so far has run; false on timeout.
  bool waitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // Ends the thread at the process's exit: jobs not yet started are dropped, the one
  // running finishes first. Later posts are dropped too.
  void stop();

 private:
  void run();

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  std::deque<std::function<void()>> m_jobs;
  bool m_busy = false;
  bool m_stopping = false;
  std::thread m_thread;
};

}  // namespace local_backend
