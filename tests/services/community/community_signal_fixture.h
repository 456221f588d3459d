// The community service fixture with the backend's signals connected: a signal the
// fake backend emits goes through the signals manager to the service's handlers.
#pragma once

#include <string>

#include "services/signals/signals_manager.h"
#include "tests/services/community/community_fixture.h"
#include "tests/services/signals/backend_signal_intake.h"
#include "records/communities/community_events.h"

class CommunitySignalTest : public CommunityServiceTest {
 protected:
  void SetUp() override {
    CommunityServiceTest::SetUp();
    connectSignalIntake(&m_manager);
  }
  void TearDown() override {
    disconnectSignalIntake();
    CommunityServiceTest::TearDown();
  }

  // The service subscribed and loaded, with `communities`, their settings and requests
  // to join (JSON array texts) stored.
  void initService(const std::string& communities = "[]", const std::string& settings = "[]",
                   const std::string& requests = "[]") {
    fake_backend::script("zephelext_communityTags", "[]");
    fake_backend::script("zephelext_communities", communities);
    fake_backend::script("zephelext_getCommunitiesSettings", settings);
    fake_backend::script("zephelext_allNonApprovedCommunitiesRequestsToJoin", requests);
    fake_backend::script("zephelext_collapsedCommunityCategories", "null");
    bool loaded = false;
    events->once(records::communities::kCommunityDataLoaded, [&](const Args&) { loaded = true; });
    service->init();
    ASSERT_TRUE(runEventsUntil([&] { return loaded; }));
  }

  // The backend sends {"type":type,"event":event}; returns once the service's handler
  // (subscribed before this fixture's counter) has run.
  void deliver(const std::string& type, const std::string& event) {
    if (!m_counted.count(type)) {
      events->on("signal:" + type, [this](const Args&) { ++m_handled; });
      m_counted.insert(type);
    }
    const int before = m_handled;
    fake_backend::emitEvent(type, event);
    ASSERT_TRUE(fake_backend::waitForSignals());
    ASSERT_TRUE(runEventsUntil([&] { return m_handled > before; })) << type << " " << event;
  }

  SignalsManager m_manager{events};
  int m_handled = 0;
  std::set<std::string> m_counted;
};
