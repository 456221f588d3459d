// Runs card requests one at a time, in the order they were given, on a thread of
// its own: the card does one thing at a time, and a request queued behind a long
// one waits here rather than holding a pool worker. Each request has a time limit
// counted from when its turn comes; one the library does not answer in time is
// answered as timed out, and the next request waits for the late call to end, within
// its own limit, before it goes to the library.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace quillet {

class CardWorker {
 public:
  // The library call of one request; its text goes to `done`.
  using Call = std::function<std::string()>;
  // Gets the call's text, or nothing when the time ran out. Runs on the worker.
  using Done = std::function<void(std::optional<std::string>)>;

  explicit CardWorker(std::chrono::milliseconds timeout);
  // Requests still queued are dropped unanswered; a call inside the library is left
  // to end on its own thread.
  ~CardWorker();
  CardWorker(const CardWorker&) = delete;
  CardWorker& operator=(const CardWorker&) = delete;

  void submit(Call call, Done done);
  void setTimeout(std::chrono::milliseconds timeout);

 private:
  struct Caller;
  struct Job {
    Call call;
    Done done;
  };
  void run();
  // Waits until the caller has finished its call, the deadline passed or the worker
  // stops; true when it finished.
  bool waitFor(Caller& caller, std::chrono::steady_clock::time_point deadline);

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<Job> m_jobs;
  bool m_stopping = false;
  std::chrono::milliseconds m_timeout;
  std::shared_ptr<Caller> m_caller;  // the thread that makes the library calls
  std::thread m_thread;
};

}  // namespace quillet
