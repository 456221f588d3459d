// A logged-in profile with a chat key and a display name, for the tests of chats,
// messages and simulated peers: calls through CallPrivateRPC and the signals the
// backend sends, collected for waiting on.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/chat_store.h"
#include "platform/backend/veltrix_backend.h"
#include "tests/platform/backend/local/logged_in_profile_fixture.h"

namespace local_backend_test {

using json = nlohmann::ordered_json;

struct SignalLog {
  std::mutex lock;
  std::condition_variable arrived;
  std::vector<json> signals;
};

inline SignalLog& signalLog() {
  static SignalLog log;
  return log;
}

inline void collectSignal(const char* text) {
  SignalLog& log = signalLog();
  std::lock_guard guard(log.lock);
  log.signals.push_back(json::parse(text));
  log.arrived.notify_all();
}

inline void clearSignals() {
  std::lock_guard guard(signalLog().lock);
  signalLog().signals.clear();
}

// The first signal of that type whose event passes `accept`, waiting up to `wait`
// for it; null when none came.
inline json waitFor(const std::string& type, const std::function<bool(const json&)>& accept = [](const json&) { return true; },
                    std::chrono::milliseconds wait = std::chrono::seconds(5)) {
  SignalLog& log = signalLog();
  std::unique_lock guard(log.lock);
  json found;
  log.arrived.wait_for(guard, wait, [&] {
    for (const auto& s : log.signals)
      if (s["type"] == type && accept(s["event"])) {
        found = s["event"];
        return true;
      }
    return false;
  });
  return found;
}

inline json call(const std::string& method, const json& params) {
  std::string request = json{{"jsonrpc", "2.0"}, {"id", 3}, {"method", method}, {"params", params}}.dump();
  return json::parse(take(CallPrivateRPC(request.data())));
}

inline json result(const std::string& method, const json& params) {
  const json reply = call(method, params);
  EXPECT_TRUE(reply.contains("result")) << method << ": " << reply.dump();
  return reply.value("result", json());
}

class MessagingProfile : public LoggedInProfile {
 protected:
  MessagingProfile(std::string folder, std::string keyUid, std::string name = "Me")
      : LoggedInProfile(std::move(folder), std::move(keyUid)), m_name(std::move(name)) {}
  void SetUp() override {
    LoggedInProfile::SetUp();
    m_me = local_backend::ChatStore::peerKey("profile " + m_name);
    // Through the method, under the store lock: the peer runner is already at work.
    result("settings_saveSetting", json::array({"public-key", m_me}));
    result("settings_saveSetting", json::array({"display-name", m_name}));
    clearSignals();
    SetSignalEventCallback(&collectSignal);
  }
  void TearDown() override {
    SetSignalEventCallback(nullptr);
    LoggedInProfile::TearDown();
  }
  // A one-to-one chat with someone the backend does not play, so nothing answers.
  std::string quietChat(const std::string& name = "someone else entirely") {
    const std::string key = local_backend::ChatStore::peerKey(name);
    result("chat_createOneToOneChat", json::array({"", key, ""}));
    return key;
  }
  // The user's text sent to the chat: the message of the reply.
  json send(const std::string& chatId, const std::string& text) {
    return result("zephelext_sendChatMessage", json::array({{{"chatId", chatId}, {"text", text}, {"contentType", 1}}}))
        ["messages"][0];
  }
  // The chat as the active chats list it, or null.
  json chatNamed(const std::string& id) {
    for (const auto& chat : result("zephelext_activeChats", json::array()))
      if (chat["id"] == id) return chat;
    return json();
  }

  std::string m_name;
  std::string m_me;
  std::string m_echo = local_backend::ChatStore::peerKey("Echo");
};

}  // namespace local_backend_test
