// The fake backend's activity center pages for tests of a "Load more" whose page is
// still under way when the user switches to another list. Pages go by the cursor asked:
// the first first page is the list the user starts on ("old-page-1", next cursor
// "old-1"); the page after it is held at the gate until the test releases it
// ("old-page-2", "old-2"); every later first page is the list switched to
// ("new-page-1", "new-1"), and the page after that answers at once ("new-page-2",
// "new-2"). Going out of scope opens the gate, so a failed test does not leave a worker
// waiting.
#pragma once


#include <atomic>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "tests/core/tasks/run_events.h"
#include "tests/support/answer_every_task.h"
#include "tests/support/gate.h"

struct HeldActivityPages {
  std::shared_ptr<Gate> gate = std::make_shared<Gate>();
  // The held page has been asked for and waits at the gate.
  std::shared_ptr<std::atomic<bool>> held = std::make_shared<std::atomic<bool>>(false);

  HeldActivityPages() {
    using Json = nlohmann::ordered_json;
    auto firstPages = std::make_shared<std::atomic<int>>(0);
    fake_backend::onRpc("zephelext_activityCenterNotifications",
                        [gate = gate, held = held, firstPages](const std::string& request) -> fake_backend::Reply {
                          const Json asked = Json::parse(request);
                          const std::string cursor = asked.at("params").at(0).at("cursor");
                          const auto answer = [&](const char* id, const char* next) {
                            const Json page{
                                {"notifications", Json::array({{{"id", id}, {"type", 3}, {"timestamp", 1}}})},
                                {"cursor", next}};
                            return Json{{"jsonrpc", "2.0"}, {"id", asked.at("id")}, {"result", page}}.dump();
                          };
                          if (cursor == "old-1") {
                            *held = true;
                            gate->wait();
                            return answer("old-page-2", "old-2");
                          }
                          if (cursor == "new-1") return answer("new-page-2", "new-2");
                          return firstPages->fetch_add(1) == 0 ? answer("old-page-1", "old-1")
                                                               : answer("new-page-1", "new-1");
                        });
  }
  ~HeldActivityPages() { gate->release(); }
  HeldActivityPages(const HeldActivityPages&) = delete;
  HeldActivityPages& operator=(const HeldActivityPages&) = delete;
};
