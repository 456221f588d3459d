// A gate for the backend's answers in tests: a scripted call that waits at it is held
// on its worker until the test releases the gate; once released it stays open.
#pragma once

#include <condition_variable>
#include <mutex>

struct Gate {
  std::mutex lock;
  std::condition_variable opened;
  bool open = false;
  void wait() {
    std::unique_lock guard(lock);
    opened.wait(guard, [&] { return open; });
  }
  void release() {
    std::lock_guard guard(lock);
    open = true;
    opened.notify_all();
  }
};
