// A gate for the backend's answers in tests: a scripted call that waits at it is held
// on its worker until the test releases the gate; once released it stays open.
#pragma once

#include <condition_variable>
#include <memory>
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

// Opens the gate as it goes out of scope: a test that stops early leaves no worker held
// at it, which the pool's shut-down would wait for.
struct OpenedAtExit {
  std::shared_ptr<Gate> gate;
  ~OpenedAtExit() { gate->release(); }
};
