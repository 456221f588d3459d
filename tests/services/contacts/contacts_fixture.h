// The contacts service over the fake backend, for the service's tests: three people (the
// user, Echo and Nova), their contact records as the backend writes them, and a service
// whose contacts load from a scripted reply.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/contacts/contact_events.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "tests/core/tasks/run_events.h"

namespace contacts_test {

using Json = nlohmann::ordered_json;

inline const std::string kSelf = "0x04" + std::string(128, 'a');
inline const std::string kEcho = "0x04" + std::string(128, 'e');
inline const std::string kNova = "0x04" + std::string(128, 'b');

inline std::string contactJson(const std::string& id, const std::string& rest) {
  return R"({"id":")" + id + R"(","alias":"Alias )" + id.substr(4, 2) + R"(","colorId":1,"compressedKey":"zQ3x","emojiHash":["x"])" +
         (rest.empty() ? "" : "," + rest) + "}";
}

class ContactsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_backend::reset();
    global::getUserProfile()->setFixedData("Self Alias", "0xuid", QString::fromStdString(kSelf), false, false);
  }
  void TearDown() override {
    service->destroy();
    pool->shutdown();
    fake_backend::reset();
  }

  void load(const std::string& contactsJson) {
    fake_backend::script("zephelext_contacts", contactsJson);
    bool loaded = false;
    events->on(records::contacts::kContactsLoaded, [&](const Args&) { loaded = true; });
    service->init();
    ASSERT_TRUE(runEventsUntil([&] { return loaded; }));
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<contacts::Service> service = std::make_shared<contacts::Service>(events, pool, nullptr, nullptr);
};

}  // namespace contacts_test
