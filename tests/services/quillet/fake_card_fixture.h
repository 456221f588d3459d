// An in-process card library for the card service's tests: it records every request
// text and the thread that sent it, answers each action with a scripted reply text (or a null pointer), and can
// hold an action inside the call until the test lets it go, counting how many calls
// are inside at once.
#pragma once

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "services/quillet/card_library.h"
#include "services/quillet/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/support/eventually.h"
#include "tests/support/temp_data_folder.h"

namespace fake_card {

struct State {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> requests;
  std::vector<std::thread::id> callers;  // of each request, in the same order
  std::map<std::string, std::optional<std::string>> replies;  // action → reply text (none: null)
  std::set<std::string> held;                                  // actions kept inside the call
  int inside = 0;
  int mostInside = 0;
};

// Never destroyed: a call the test left held may end after the test.
inline State& state() {
  static State* s = new State;
  return *s;
}

inline char* call(const char* request) {
  State& s = state();
  const auto parsed = nlohmann::ordered_json::parse(request);
  const std::string method = parsed["method"].get<std::string>();
  const std::string action = method.substr(std::strlen("quillet."));
  std::optional<std::string> reply =
      R"({"jsonrpc":"2.0","id":)" + std::to_string(parsed["id"].get<std::int64_t>()) + R"(,"result":true,"error":null})";
  {
    std::unique_lock lock(s.mutex);
    s.requests.emplace_back(request);
    s.callers.push_back(std::this_thread::get_id());
    if (const auto it = s.replies.find(action); it != s.replies.end()) reply = it->second;
    ++s.inside;
    s.mostInside = std::max(s.mostInside, s.inside);
    s.changed.notify_all();
    s.changed.wait(lock, [&] { return !s.held.contains(action); });
    --s.inside;
  }
  if (!reply) return nullptr;
  char* out = static_cast<char*>(std::malloc(reply->size() + 1));
  std::memcpy(out, reply->c_str(), reply->size() + 1);
  return out;
}

inline void reset() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.requests.clear();
  s.callers.clear();
  s.replies.clear();
  s.held.clear();
  s.inside = s.mostInside = 0;
  s.changed.notify_all();
}

inline void setReply(const std::string& action, std::optional<std::string> text) {
  std::lock_guard lock(state().mutex);
  state().replies[action] = std::move(text);
}

inline void hold(const std::string& action) {
  std::lock_guard lock(state().mutex);
  state().held.insert(action);
}

inline void release(const std::string& action) {
  std::lock_guard lock(state().mutex);
  state().held.erase(action);
  state().changed.notify_all();
}

inline std::vector<std::string> requests() {
  std::lock_guard lock(state().mutex);
  return state().requests;
}

inline std::vector<std::thread::id> callers() {
  std::lock_guard lock(state().mutex);
  return state().callers;
}

inline int inside() {
  std::lock_guard lock(state().mutex);
  return state().inside;
}

inline int mostInside() {
  std::lock_guard lock(state().mutex);
  return state().mostInside;
}

}  // namespace fake_card

// The card service over the fake card, with a data folder for the pairing file and
// the card log paths the requests carry.
class QuilletServiceTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    ASSERT_TRUE(m_data.start());
    fake_card::reset();
    m_previousCall = quillet::setQuilletCallRpc(&fake_card::call);
  }
  void TearDown() override {
    fake_card::reset();  // lets every held call go
    m_service.reset();
    m_pool->shutdown();
    quillet::setQuilletCallRpc(m_previousCall);
    LogCapture::TearDown();
  }

  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> m_pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<quillet::Service> m_service = std::make_shared<quillet::Service>(m_events, m_pool);
  TempDataFolder m_data;
  quillet::QuilletCallRpcFn m_previousCall = nullptr;
};
