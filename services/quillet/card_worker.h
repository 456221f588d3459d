// Runs card requests one at a time, in the order they were given, on a thread of
// its own: the card does one thing at a time, and a request queued behind a long
// one waits here rather than holding a pool worker. Each request has a time limit
// counted from when its turn comes; a watchdog answers a request the library has not
// answered in time as timed out, and while that call still holds the library it
// answers each request whose turn passes the same way, so that every request is
// answered within its limit.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace quillet {

// What one call gave: the library's reply text, or the failure the call raised.
struct CardAnswer {
  std::string reply;
  std::string failure;
};

class CardWorker {
 public:
  // The library call of one request; its text, or what it raised, goes to `done`.
  using Call = std::function<std::string()>;
  // Gets the call's answer, or nothing when the time ran out. Runs on the worker or
  // on the watchdog, once per request.
  using Done = std::function<void(std::optional<CardAnswer>)>;

  explicit CardWorker(std::chrono::milliseconds timeout);
  // Requests still queued are dropped unanswered; a call inside the library is left
  // to end on its own thread.
  ~CardWorker();
  CardWorker(const CardWorker&) = delete;
  CardWorker& operator=(const CardWorker&) = delete;

  void submit(Call call, Done done);
  void setTimeout(std::chrono::milliseconds timeout);

 private:
  struct State;
  static void run(std::shared_ptr<State> state);
  static void watch(std::shared_ptr<State> state);

  std::shared_ptr<State> m_state;
  std::thread m_worker;
  std::thread m_watchdog;
};

}  // namespace quillet
