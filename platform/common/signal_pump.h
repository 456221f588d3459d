// A thread of its own that hands signal texts to a C callback, each not before its
// time, in time order (equal times in posting order). Posters never wait for the
// callback and the callback runs with no lock of the poster held. The thread starts
// with the first text posted: a pump nothing is posted to costs the program's start
// no thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace platform {

class SignalPump {
 public:
  using Callback = void (*)(const char* text);
  using Clock = std::chrono::steady_clock;

  SignalPump();
  ~SignalPump();
  SignalPump(const SignalPump&) = delete;
  SignalPump& operator=(const SignalPump&) = delete;

  // Replaces the callback; signals delivered from now on go to the new one (null drops them).
  // A delivery to the old callback that has begun ends before this returns, so the caller
  // may free what the old callback writes to. Called by the callback itself, it does not
  // wait for its own delivery.
  void setCallback(Callback callback);
  // Queues text for delivery after delay.
  void post(std::string text, std::chrono::milliseconds delay = std::chrono::milliseconds(0));
  // Drops every signal still queued (a signal being delivered right now still arrives).
  void dropPending();
  // Blocks until nothing is queued or being delivered; false on timeout.
  bool waitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Blocks until every signal due by now has been handed to the callback (later ones may
  // still wait); false on timeout, and at once on the pump's own thread. A call whose
  // reply follows a signal it posted uses it, so that the signal reaches the caller
  // before the reply does.
  bool waitDueDelivered(std::chrono::milliseconds timeout = std::chrono::seconds(2));
  // The pump's thread; none (a default id) before the first text is posted.
  std::thread::id threadId() const {
    std::lock_guard lock(m_mutex);
    return m_thread.get_id();
  }

 private:
  void run();

  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  // Notified at the end of every delivery.
  std::condition_variable m_delivered;
  std::multimap<Clock::time_point, std::string> m_queue;
  Callback m_callback = nullptr;
  bool m_delivering = false;
  bool m_stopping = false;
  std::thread m_thread;
};

}  // namespace platform
