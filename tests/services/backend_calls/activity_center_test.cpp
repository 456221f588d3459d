// The activity center's notification hand-over and its group counts.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <vector>

#include "services/backend_calls/activity_center_calls.h"
#include "services/backend_calls/activity_center_counts.h"
#include "core/events/event_emitter.h"

namespace {

using namespace backend_calls;
using activity_center::ActivityCenterGroup;
using Json = nlohmann::ordered_json;

// Feeds parsed replies to parseRawActivityCenterNotifications through a real EventEmitter, then
// checks the type table of each group and the counts folded from those tables. The fixture
// subscribes in its constructor, so its handler is in place before a test body runs. Each emission
// appends one copy of the payload to m_received, which makes both the number and the order of
// events visible. The group and count tests need no emitter, as they pass plain values in and
// compare what is returned.
class RawNotifications : public ::testing::Test {
 protected:
  RawNotifications() {
    m_events.on(kRawActivityCenterNotificationsEvent, [this](const Args& args) {
      m_received.push_back(*argsAs<RawActivityCenterNotificationsArgs>(args).notifications);
    });
  }
  EventEmitter m_events;
  std::vector<Json> m_received;
};

TEST_F(RawNotifications, ArraysAreEmittedOnce) {
  // An object reply hands over only its "notifications" array, so "cursor" is dropped, and a bare
  // array is handed over whole. An empty array still counts as an event.
  parseRawActivityCenterNotifications(m_events, Json::parse(R"({"notifications":[],"cursor":"x"})"));
  parseRawActivityCenterNotifications(m_events, Json::parse(R"({"chats":[],"notifications":[{"id":"1"},{"id":"2"}]})"));
  parseRawActivityCenterNotifications(m_events, Json::parse(R"([{"id":"3"}])"));
  ASSERT_EQ(m_received.size(), 3u);
  EXPECT_EQ(m_received[0].dump(), "[]");
  EXPECT_EQ(m_received[1].dump(), R"([{"id":"1"},{"id":"2"}])");
  EXPECT_EQ(m_received[2].dump(), R"([{"id":"3"}])");
}

TEST_F(RawNotifications, OtherShapesEmitNothing) {
  for (const char* reply : {"null", R"({"notifications":null})", "{}", R"({"notifications":{"id":"1"}})",
                            R"({"notifications":"[]"})", R"("notifications")", "5", "true"}) {
    parseRawActivityCenterNotifications(m_events, Json::parse(reply));
  }
  parseRawActivityCenterNotifications(m_events, Json());
  EXPECT_TRUE(m_received.empty());
}

TEST_F(RawNotifications, HandlerErrorsReachTheCaller) {
  // This handler joins the fixture's own. The single entry in m_received shows that the fixture's
  // handler was still served, while the exception passes through both the emitter and the parser.
  m_events.on(kRawActivityCenterNotificationsEvent, [](const Args&) { throw std::runtime_error("handler failed"); });
  EXPECT_THROW(parseRawActivityCenterNotifications(m_events, Json::array()), std::runtime_error);
  EXPECT_EQ(m_received.size(), 1u);
}

TEST(ActivityCenterGroups, TypesOfEachGroup) {
  using V = std::vector<std::int64_t>;
  const auto types = [](ActivityCenterGroup g) {
    const auto span = activity_center::activityCenterTypesForGroup(g);
    return V(span.begin(), span.end());
  };
  // Vector equality makes the order part of the check: 15 comes after 17, not after 14.
  EXPECT_EQ(types(ActivityCenterGroup::All),
            (V{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 15, 18, 19, 20, 21, 22, 23, 24, 29}));
  EXPECT_EQ(types(ActivityCenterGroup::Membership), (V{2, 6, 7, 8, 9, 21, 22}));
  EXPECT_EQ(types(ActivityCenterGroup::ContactRequests), (V{5, 11}));
  EXPECT_EQ(types(ActivityCenterGroup::Transactions), V{});
  // The same sequence as All without 3 and 4.
  EXPECT_EQ(types(ActivityCenterGroup::NonMessaging),
            (V{2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 15, 18, 19, 20, 21, 22, 23, 24, 29}));
  // Numbers outside the enum give an empty list instead of a failure.
  EXPECT_EQ(types(static_cast<ActivityCenterGroup>(11)), V{});
  EXPECT_EQ(types(static_cast<ActivityCenterGroup>(-1)), V{});
}

TEST(ActivityCenterCounts, EmptyTablesGiveEightZeroGroups) {
  const auto counts = computeActivityCenterGroupCounts({}, {});
  ASSERT_EQ(counts.countsByGroup.size(), 8u);
  // A group with nothing to count is still present with 0, so at() works for it. The three groups
  // checked below have no key at all.
  for (const auto& [group, count] : counts.countsByGroup) EXPECT_EQ(count, 0);
  EXPECT_FALSE(counts.countsByGroup.contains(ActivityCenterGroup::All));
  EXPECT_FALSE(counts.countsByGroup.contains(ActivityCenterGroup::Transactions));
  EXPECT_FALSE(counts.countsByGroup.contains(ActivityCenterGroup::NonMessaging));
  EXPECT_EQ(counts.unreadCount, 0);
  EXPECT_EQ(counts.unreadNonMessagingCount, 0);
}

TEST(ActivityCenterCounts, TypesFoldIntoTheirGroupsAndTotals) {
  // Types 1 and 25 belong to no group; 8 is both Membership and Admin; 3 is a mention.
  const CountsByType all{{1, 100}, {25, 100}, {8, 5}, {3, 2}, {4, 1}, {11, 4}, {5, 1}, {29, 9}, {23, 1}, {24, 2}, {10, 6}};
  const CountsByType unread{{1, 100}, {25, 100}, {8, 5}, {3, 2}, {29, 1}};
  const auto counts = computeActivityCenterGroupCounts(all, unread);
  const auto& g = counts.countsByGroup;
  // Group counts come from the first table, not the unread one: News is 9 although only 1 is
  // unread. ContactRequests adds types 11 and 5 (4 + 1), System adds 23 and 24 (1 + 2).
  EXPECT_EQ(g.at(ActivityCenterGroup::Mentions), 2);
  EXPECT_EQ(g.at(ActivityCenterGroup::Replies), 1);
  EXPECT_EQ(g.at(ActivityCenterGroup::Membership), 5);
  EXPECT_EQ(g.at(ActivityCenterGroup::Admin), 5);
  EXPECT_EQ(g.at(ActivityCenterGroup::ContactRequests), 5);
  EXPECT_EQ(g.at(ActivityCenterGroup::IdentityVerification), 6);
  EXPECT_EQ(g.at(ActivityCenterGroup::System), 3);
  EXPECT_EQ(g.at(ActivityCenterGroup::News), 9);
  // Type 8 counts once here although it sits in two groups: 5 + 2 + 1 = 8. Leaving out the
  // mentions of type 3 gives 5 + 1 = 6.
  EXPECT_EQ(counts.unreadCount, 8);
  EXPECT_EQ(counts.unreadNonMessagingCount, 6);
}

}  // namespace
