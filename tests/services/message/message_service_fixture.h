// The messages service with real chat and contacts services on the fake backend,
// its log captured, and helpers that record events and read the requests sent.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/message/service.h"
#include "services/signals/signals_manager.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/core/tasks/run_events.h"
#include "tests/support/chat_keys.h"
#include "tests/support/gate.h"

inline const std::string kSelfKey = test_keys::chatKey(0xaa);
inline const std::string kPeerKey = test_keys::chatKey(0xbb);
// One-to-one chats, each named by its peer's chat key.
inline const std::string kChatA = test_keys::chatKey(0x1a);
inline const std::string kChatB = test_keys::chatKey(0x1b);
inline const std::string kChatC = test_keys::chatKey(0x1c);
inline const std::string kChatC1 = test_keys::chatKey(0x1c1);
inline const std::string kChatD = test_keys::chatKey(0x1d);
inline const std::string kChatKnown = test_keys::chatKey(0x1f0);

class MessageServiceTest : public LogCapture {
 protected:
  using Json = nlohmann::ordered_json;

  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    global::getUserProfile()->setFixedData("Self Alias", "0xuid", QString::fromStdString(kSelfKey), false, false);
    service->init();
  }
  void TearDown() override {
    service->destroy();
    chatService->destroy();
    contactsService->destroy();
    pool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }

  // Every record emitted under the name from now on, copied.
  template <class T>
  std::shared_ptr<std::vector<T>> record(Event<T> event) {
    auto seen = std::make_shared<std::vector<T>>();
    events->on(event, [seen](const T& args) { seen->push_back(args); });
    return seen;
  }
  // The names of the events emitted from now on, in order.
  void recordNames(std::initializer_list<const char*> names) {
    for (const char* name : names) events->on(name, [this, name](const Args&) { order.emplace_back(name); });
  }

  // The params of every request of the method, in order.
  static std::vector<Json> params(const std::string& method) {
    std::vector<Json> all;
    for (const auto& request : fake_backend::requests(method)) all.push_back(Json::parse(request).at("params"));
    return all;
  }

  // A "messages.new" signal through the signal intake, as the backend sends it.
  void deliverMessagesNew(const std::string& eventJson) {
    signalIntake.handleSignal(R"({"type":"messages.new","event":)" + eventJson + "}");
  }
  void deliverSignal(const std::string& type, const std::string& eventJson) {
    signalIntake.handleSignal(R"({"type":")" + type + R"(","event":)" + eventJson + "}");
  }

  bool logged(const std::string& text) const { return console().find(text) != std::string::npos; }
  std::size_t loggedCount(const std::string& text) const {
    std::size_t count = 0;
    const std::string all = console();
    for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++count;
    return count;
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(4);
  std::shared_ptr<contacts::Service> contactsService =
      std::make_shared<contacts::Service>(events, pool, nullptr, nullptr);
  std::shared_ptr<chat::Service> chatService = std::make_shared<chat::Service>(events, pool, contactsService);
  std::shared_ptr<message::Service> service = std::make_shared<message::Service>(
      events, pool, chatService, contactsService, nullptr, nullptr, nullptr);
  SignalsManager signalIntake{events};
  std::vector<std::string> order;
};
