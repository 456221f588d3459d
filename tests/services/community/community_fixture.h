// The community service over the fake backend, with the chat and contacts services
// it works with, the events it emits recorded by name and its log lines captured.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/message/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/core/tasks/run_events.h"
#include "records/communities/community_events.h"

inline const std::string kSelfKey = "0x04" + std::string(128, 'a');

class CommunityServiceTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    global::getUserProfile()->setFixedData("Self Alias", "0xuid", QString::fromStdString(kSelfKey), false, false);
  }
  void TearDown() override {
    service->destroy();
    messageService->destroy();
    chatService->destroy();
    contactsService->destroy();
    pool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }

  // Records each emission of the names, in order, with its argument record.
  void record(std::initializer_list<const char*> names) {
    for (const char* name : names)
      events->on(name, [this, name](const Args& args) {
        seen.emplace_back(name);
        if (onEvent) onEvent(name, args);
      });
  }

  // The params of the requests of a method, byte for byte as sent.
  static std::vector<std::string> paramsOf(const std::string& method) {
    std::vector<std::string> params;
    for (const auto& request : fake_backend::requests(method)) {
      const auto at = request.find(R"("params":)");
      params.push_back(at == std::string::npos ? request : request.substr(at + 9, request.size() - at - 10));
    }
    return params;
  }

  bool logged(const std::string& text) const { return console().find(text) != std::string::npos; }
  std::vector<std::string> linesWith(const std::string& text) const {
    std::vector<std::string> lines;
    for (const auto& line : consoleLines())
      if (line.find(text) != std::string::npos) lines.push_back(line);
    return lines;
  }
  std::size_t loggedCount(const std::string& text) const {
    std::size_t count = 0;
    for (const auto& line : consoleLines()) count += line.find(text) != std::string::npos;
    return count;
  }

  // One background read a case: the backend scripted, the read started, then either the
  // one text the event gave (the test's handler puts it in `loaded`) or the failure line.
  struct ReadCase {
    const char* what;
    std::function<void()> script;
    const char* loaded;  // none: the failure line
  };
  void expectReads(const std::vector<ReadCase>& cases, const std::function<void()>& read,
                   std::vector<std::string>& loaded, const std::string& failureLine) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      loaded.clear();
      clearConsole();
      c.script();
      read();
      if (c.loaded) {
        ASSERT_TRUE(runEventsUntil([&] { return !loaded.empty(); }));
        EXPECT_EQ(loaded, std::vector<std::string>{c.loaded});
      } else {
        ASSERT_TRUE(runEventsUntil([&] { return logged(failureLine); }));
        EXPECT_TRUE(loaded.empty());
      }
    }
  }

  // Puts a community read from its JSON into the table, as a fetch would.
  void storeCommunity(const std::string& json) {
    fake_backend::scriptOnce("zephelext_fetchCommunity", json);
    const auto id = nlohmann::ordered_json::parse(json)["id"].get<std::string>();
    bool stored = false;
    events->once(records::communities::kCommunityDataImported, [&](const Args&) { stored = true; });
    service->requestCommunityInfo(id, false, true, std::chrono::milliseconds(0));
    ASSERT_TRUE(runEventsUntil([&] { return stored; })) << json;
    seen.clear();
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<contacts::Service> contactsService =
      std::make_shared<contacts::Service>(events, pool, nullptr, nullptr);
  std::shared_ptr<chat::Service> chatService = std::make_shared<chat::Service>(events, pool, contactsService);
  std::shared_ptr<message::Service> messageService =
      std::make_shared<message::Service>(events, pool, chatService, contactsService, nullptr, nullptr, nullptr);
  std::shared_ptr<community::Service> service =
      std::make_shared<community::Service>(events, pool, chatService, nullptr, messageService);
  std::vector<std::string> seen;
  std::function<void(const std::string&, const Args&)> onEvent;
};
