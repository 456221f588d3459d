// The activity center service over the fake backend: pages and the cursor (a page asked
// before the list changed is dropped), the counts machine that never runs two counts at
// once, the filtering of incoming batches, the user's actions with their requests and
// events, and the look-up other services use.
#include "services/activity_center/service.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/rpc/signal_type.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/activity_center/activity_center_events.h"
#include "records/chat/chat_events.h"
#include "records/messages/message_events.h"
#include "records/signals/message_signals.h"
#include "records/signals/signal_events.h"
#include "services/backend_calls/activity_center_calls.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/support/eventually.h"
#include "tests/support/chat_keys.h"
#include "tests/support/held_activity_pages.h"

namespace {

using namespace activity_center;
using Json = nlohmann::ordered_json;

// Drives the activity center service together with real chat and contacts services, while the fake
// backend answers their requests. Listeners set in SetUp() write down each listed event by name in
// seen and keep its payload in notificationIds, hasUnseen or lastCounts. A test scripts a reply,
// calls the service and compares these records with the request text from paramsOf(). Synchronous
// calls can be checked at once; work given to the pool is awaited with ASSERT_EVENTUALLY. The
// records grow through a test, so steps that compare them whole clear them first.
class ActivityCenterServiceTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    // The listeners are attached after init(), so whatever init() might emit does not show up in
    // seen.
    service->init();
    // Every event the service emits, in order, by name.
    for (const char* name :
         {"activityCenterNotificationsLoaded", "activityCenterNotificationsReceived",
          "activityCenterNotificationsRemoved", "activityCenterNotificationsCountMayChanged",
          "activityCenterNotificationCountsResolved", "activityCenterNotificationsHasUnseenUpdated",
          "activityCenterMarkNotificationsAsRead", "activityCenterMarkNotificationsAsUnread",
          "activityCenterMarkAllNotificationsAsRead", "activityCenterNotificationsAccepted",
          "activityCenterNotificationsDismissed", "messagesMarkedAsRead", "chatUpdate"})
      events->on(name, [this, name](const Args& args) {
        // Repeated events are kept, so seen shows both the order and the number of emissions. The
        // captured name points to a string literal and outlives the loop.
        seen.emplace_back(name);
        // One listener serves events with different payload types. A cast that does not match
        // gives null and is passed over, so an event with another payload leaves only its name.
        if (const auto* ids = dynamic_cast<const ActivityCenterNotificationsArgs*>(&args)) {
          std::vector<std::string> got;
          for (const auto& n : ids->activityCenterNotifications) got.push_back(n->id);
          // The ids of the latest emission replace the earlier ones; to tell two emissions of one
          // event apart, look at seen.
          notificationIds[name] = got;
        }
        if (const auto* ids = dynamic_cast<const ActivityCenterNotificationIdsArgs*>(&args))
          notificationIds[name] = ids->notificationIds;
        if (const auto* id = dynamic_cast<const ActivityCenterNotificationIdArgs*>(&args))
          notificationIds[name] = {id->notificationId};
        if (const auto* unseen = dynamic_cast<const ActivityCenterNotificationHasUnseenArgs*>(&args))
          hasUnseen.push_back(unseen->hasUnseenNotifications);
        if (const auto* counts = dynamic_cast<const ActivityCenterNotificationCountsArgs*>(&args))
          lastCounts = *counts;
      });
  }
  void TearDown() override {
    // The services go in the reverse of the order they were built in, as each was handed the one
    // below it. The pool follows, then the fake, and the log capture ends last so that lines
    // written during the shutdown still land in it.
    service->destroy();
    chatService->destroy();
    contactsService->destroy();
    pool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }

  // Cuts the params out of each raw request, oldest first. The 9 is the length of "params": with
  // its quotes and colon, and the 10 also drops the closing brace: for {"params":[1]}, 14
  // characters with the match at 1, it takes 3 characters from position 10, which is [1]. This
  // holds only while params is the last member of the request.
  static std::vector<std::string> paramsOf(const std::string& method) {
    std::vector<std::string> params;
    for (const auto& request : fake_backend::requests(method)) {
      const auto at = request.find(R"("params":)");
      params.push_back(request.substr(at + 9, request.size() - at - 10));
    }
    return params;
  }
  static std::string page(const Json& notifications, const std::string& cursor) {
    return Json{{"notifications", notifications}, {"cursor", cursor}}.dump();
  }
  // Searches everything captured since the last clearConsole(), so a message expected for a second
  // time needs a clear in between.
  bool logged(const std::string& text) const { return console().find(text) != std::string::npos; }

  // The order of declaration is the order of construction: the emitter and the pool come first,
  // then contacts, chat and the service under test, each taking the ones before it.
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<contacts::Service> contactsService =
      std::make_shared<contacts::Service>(events, pool, nullptr, nullptr);
  std::shared_ptr<chat::Service> chatService = std::make_shared<chat::Service>(events, pool, contactsService);
  std::shared_ptr<Service> service = std::make_shared<Service>(events, pool, chatService);
  std::vector<std::string> seen;
  std::map<std::string, std::vector<std::string>> notificationIds;
  std::vector<bool> hasUnseen;
  ActivityCenterNotificationCountsArgs lastCounts;
};

TEST_F(ActivityCenterServiceTest, APageArrivesAsLoadedAndMovesTheCursor) {
  fake_backend::script("zephelext_activityCenterNotifications",
                       page(Json::array({{{"id", "b"}, {"type", 3}}, {{"id", "a"}, {"type", 5}}}), "c1"));
  service->setActiveNotificationGroup(ActivityCenterGroup::ContactRequests);
  service->setActivityCenterReadType(ActivityCenterReadType::Unread);
  service->asyncActivityNotificationLoad();
  // The load runs on the pool, so its effect is awaited. The cursor shows that the page was taken
  // in, and the Loaded event must have been emitted by then as well.
  ASSERT_EVENTUALLY(service->hasMoreToShow());
  EXPECT_EQ(service->cursor(), "c1");
  // A page is handed on as the backend sent it, in its order. The entry "b" has type 3 although
  // the request asked for 5 and 11, so loaded pages are not filtered a second time.
  EXPECT_EQ(notificationIds["activityCenterNotificationsLoaded"], (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(paramsOf("zephelext_activityCenterNotifications"),
            std::vector<std::string>{R"([{"cursor":"","limit":20,"activityTypes":[5,11],"readType":2}])"});

  // The next page starts at the cursor; the end of the list empties it.
  fake_backend::script("zephelext_activityCenterNotifications", page(Json::array(), ""));
  const auto next = service->getNextNotificationsPage();
  EXPECT_TRUE(next.empty());
  EXPECT_FALSE(service->hasMoreToShow());
  EXPECT_EQ(paramsOf("zephelext_activityCenterNotifications").back(),
            R"([{"cursor":"c1","limit":20,"activityTypes":[5,11],"readType":2}])");
}

TEST_F(ActivityCenterServiceTest, AFailedPageKeepsTheCursorAndEmitsNothing) {
  // A good page comes first so that there is a cursor worth keeping; the two failures after it
  // must leave "c1" alone.
  fake_backend::script("zephelext_activityCenterNotifications", page(Json::array({{{"id", "a"}}}), "c1"));
  EXPECT_EQ(service->getNextNotificationsPage().size(), 1u);
  fake_backend::scriptError("zephelext_activityCenterNotifications", -32000, "down");
  EXPECT_TRUE(service->getNextNotificationsPage().empty());
  EXPECT_EQ(service->cursor(), "c1");
  EXPECT_TRUE(logged("Error getting activity center notifications"));
  service->asyncActivityNotificationLoad();
  // A failed load emits no event, so the log line is the only sign that the task has been
  // answered.
  ASSERT_EVENTUALLY(logged("Error loading activity notification async"));
  EXPECT_EQ(service->cursor(), "c1");
  // This covers the successful page too: getNextNotificationsPage() gives its page to the caller
  // and does not announce it, unlike the asynchronous load.
  EXPECT_TRUE(seen.empty());

  // An error object (not a text) is no failure: the page is read.
  service->asyncActivityNotificationLoaded(
      R"({"activityNotifications":{"notifications":[{"id":"z"}],"cursor":"c2"},"error":{"code":-32000,"message":"x"}})");
  EXPECT_EQ(service->cursor(), "c2");
  EXPECT_EQ(notificationIds["activityCenterNotificationsLoaded"], std::vector<std::string>{"z"});
  // A null page changes nothing; a missing one is a failure.
  service->asyncActivityNotificationLoaded(R"({"activityNotifications":null,"error":null})");
  // The same message was logged by the failed load above and would satisfy the check below without
  // this clear.
  clearConsole();
  service->asyncActivityNotificationLoaded(R"({"error":null})");
  EXPECT_TRUE(logged("Error loading activity notification async"));
  EXPECT_EQ(service->cursor(), "c2");
}

TEST_F(ActivityCenterServiceTest, APageAskedBeforeTheListChangedMovesNothingAndAnnouncesNothing) {
  // "Load more" on the list the user started on; its page is held until the user has
  // switched to another list, read its first page and asked for the next one.
  const struct {
    // Names the case in the trace of a failure. The change itself is in apply, and the last case
    // has an empty one because resetCursor() further down runs for all of them and must be enough
    // by itself.
    const char* change;
    std::function<void(Service&)> apply;
  } cases[] = {
      {"the group", [](Service& s) { s.setActiveNotificationGroup(ActivityCenterGroup::Mentions); }},
      {"the read filter", [](Service& s) { s.setActivityCenterReadType(ActivityCenterReadType::Unread); }},
      {"the cursor alone", [](Service&) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    // Every case gets its own pool, emitter and service, so no cursor or waiting page is carried
    // over. Two workers are needed: one stays inside the held request while the other fetches the
    // page of the new list.
    auto pagePool = std::make_shared<ThreadPool>(2);
    auto bus = std::make_shared<EventEmitter>();
    Service pages(bus, pagePool, chatService);
    std::vector<std::pair<std::vector<std::string>, std::string>> loaded;  // ids, and the cursor then
    // The cursor is read inside the listener, which shows that it has already moved when the page
    // is announced.
    bus->on(kActivityCenterNotificationsLoaded, [&](const ActivityCenterNotificationsArgs& args) {
      std::vector<std::string> ids;
      for (const auto& n : args.activityCenterNotifications) ids.push_back(n->id);
      loaded.emplace_back(ids, pages.cursor());
    });
    HeldActivityPages backend;

    ASSERT_EQ(pages.getNextNotificationsPage().size(), 1u);
    ASSERT_EQ(pages.cursor(), "old-1");
    pages.asyncActivityNotificationLoad();
    // The old request must have reached the backend before the list changes; without this wait the
    // change could come first and there would be no outdated page to drop.
    ASSERT_EVENTUALLY(backend.held->load());
    c.apply(pages);
    // The reset follows the change and comes before the next page is asked, so the new list is
    // read from its beginning and not from "old-1".
    pages.resetCursor();
    const auto first = pages.getNextNotificationsPage();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->id, "new-page-1");
    // A page asked on the new list is taken as usual.
    pages.asyncActivityNotificationLoad();
    // The new list's page arrives while the old one is still held, so a waiting request does not
    // block later ones.
    ASSERT_EVENTUALLY(!loaded.empty());
    // Released only now, the old page is the last to be answered, at the point where it could
    // overwrite "new-2" or add a second announcement.
    backend.gate->release();
    // The late answer has to be handled before the checks. Otherwise they could pass merely
    // because it had not come in yet.
    ASSERT_TRUE(answerEveryTask(*pagePool));
    // Exactly one entry is expected; had the old page been taken, a second one would follow it.
    const decltype(loaded) expected{{{"new-page-2"}, "new-2"}};
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(pages.cursor(), "new-2");
  }
}

TEST_F(ActivityCenterServiceTest, CountsRequestedWhileOneRunsMakeExactlyOneMoreCount) {
  fake_backend::script("zephelext_activityCenterNotificationsCount", R"({"3":2,"4":1,"29":5,"1":9,"8":4})");
  // The first request starts a count. The other two arrive while it runs and together ask for a
  // single repeat, so three requests make two counts.
  service->requestActivityCenterCounts();
  service->requestActivityCenterCounts();
  service->requestActivityCenterCounts();
  EXPECT_TRUE(service->countsTaskRunning());
  ASSERT_EVENTUALLY(!service->countsTaskRunning());
  // Two counts, each asking for the current and the unread counters.
  EXPECT_EQ(fake_backend::requests("zephelext_activityCenterNotificationsCount").size(), 4u);
  // The first count was out of date when it ended, because more requests had come in, so only the
  // second one is announced.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "activityCenterNotificationCountsResolved"), 1);
  // Type 8 belongs to both Membership and Admin, so its 4 appears twice here. Type 1 is not among
  // the types asked for and its 9 appears nowhere.
  const std::map<ActivityCenterGroup, std::int64_t> expected{
      {ActivityCenterGroup::Mentions, 2},        {ActivityCenterGroup::Replies, 1},
      {ActivityCenterGroup::Membership, 4},      {ActivityCenterGroup::Admin, 4},
      {ActivityCenterGroup::ContactRequests, 0}, {ActivityCenterGroup::IdentityVerification, 0},
      {ActivityCenterGroup::System, 0},          {ActivityCenterGroup::News, 5}};
  EXPECT_EQ(lastCounts.groupCounters, expected);
  // The total goes over types and not groups: 2 + 1 + 5 + 4 = 12, with type 8 counted once and
  // type 1 left out.
  EXPECT_EQ(lastCounts.unreadCount, 12);
  // The total without types 3 and 4: 12 - 2 - 1 = 9.
  EXPECT_EQ(lastCounts.unreadNonMessagingCount, 9);
  // The list is compared as text, so its order matters too, including 16 and 17 ahead of 15.
  const std::string all = "[2,3,4,5,6,7,8,9,10,11,12,13,14,16,17,15,18,19,20,21,22,23,24,29]";
  EXPECT_EQ(paramsOf("zephelext_activityCenterNotificationsCount")[0],
            R"([{"activityTypes":)" + all + R"(,"readType":3}])");
  EXPECT_EQ(paramsOf("zephelext_activityCenterNotificationsCount")[1],
            R"([{"activityTypes":)" + all + R"(,"readType":2}])");

  // With the Unread filter one call gives both.
  service->setActivityCenterReadType(ActivityCenterReadType::Unread);
  // The current counters would now be asked with the same read type as the unread ones, so one
  // request fills both and the four requests so far become five.
  service->requestActivityCenterCounts();
  ASSERT_EVENTUALLY(!service->countsTaskRunning());
  EXPECT_EQ(fake_backend::requests("zephelext_activityCenterNotificationsCount").size(), 5u);
}

TEST_F(ActivityCenterServiceTest, AStaleOrUnreadableCountsResultIsDroppedOrLogged) {
  // A result of an older generation starts the count again.
  fake_backend::script("zephelext_activityCenterNotificationsCount", R"({"3":1})");
  // One count runs to its end first, so the two requests below start from an idle service that has
  // already counted before.
  service->requestActivityCenterCounts();
  ASSERT_EVENTUALLY(!service->countsTaskRunning());
  seen.clear();
  service->requestActivityCenterCounts();
  service->requestActivityCenterCounts();
  ASSERT_EVENTUALLY(!service->countsTaskRunning());
  // Two requests but one event: the first result belongs to an older generation and only leads to
  // the count that is announced.
  EXPECT_EQ(seen, std::vector<std::string>{"activityCenterNotificationCountsResolved"});

  // A result without a generation belongs to the running count.
  seen.clear();
  // The handler is called directly with the text a finished task would deliver, so the results
  // below are judged at once and without the pool.
  service->asyncActivityCenterCountsLoaded(R"({"currentCounters":{"3":1},"unreadCounters":{},"error":""})");
  EXPECT_EQ(seen, std::vector<std::string>{"activityCenterNotificationCountsResolved"});
  service->asyncActivityCenterCountsLoaded("not json");
  EXPECT_TRUE(logged("Error decoding activity center notification counts"));
  service->asyncActivityCenterCountsLoaded(R"({"error":"backend down"})");
  EXPECT_TRUE(logged("Error loading activity center notification counts"));
  service->asyncActivityCenterCountsLoaded(R"({"currentCounters":[],"unreadCounters":{},"error":""})");
  // The list was not cleared after the good result, so a size of one means that none of the three
  // bad results was announced. The last of them is valid JSON, but its counters are an array where
  // an object is needed.
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ActivityCenterServiceTest, IncomingBatchesKeepWhatTheGroupAndReadFilterShow) {
  // The batch mixes what the filters tell apart: read and unread entries of one type, a deleted
  // entry of another type, and an entry of type 25 with no read field.
  const Json batch = Json::array({{{"id", "u3"}, {"type", 3}, {"read", false}},
                                  {{"id", "r3"}, {"type", 3}, {"read", true}},
                                  {{"id", "d4"}, {"type", 4}, {"read", false}, {"deleted", true}},
                                  {{"id", "u25"}, {"type", 25}}});
  struct Case {
    ActivityCenterGroup group;
    ActivityCenterReadType readType;
    std::vector<std::string> received;
  };
  // Type 25 is dropped even when both filters are set to All, so All means the known types and not
  // everything sent. The deleted d4 passes there like any other entry, and is then reported as
  // received and as removed.
  const Case cases[] = {
      {ActivityCenterGroup::Mentions, ActivityCenterReadType::Unread, {"u3"}},
      {ActivityCenterGroup::Mentions, ActivityCenterReadType::Read, {"r3"}},
      {ActivityCenterGroup::Mentions, ActivityCenterReadType::All, {"u3", "r3"}},
      {ActivityCenterGroup::All, ActivityCenterReadType::All, {"u3", "r3", "d4"}},
      {ActivityCenterGroup::Transactions, ActivityCenterReadType::All, {}},
  };
  for (const auto& c : cases) {
    seen.clear();
    // Without this clear the Transactions case, which emits no Received event, would still find
    // the ids of the case before it.
    notificationIds.clear();
    service->setActiveNotificationGroup(c.group);
    service->setActivityCenterReadType(c.readType);
    backend_calls::parseRawActivityCenterNotifications(*events, batch);
    std::vector<std::string> expectedEvents;
    // When nothing passes the filters the Received event is left out altogether, not sent with an
    // empty list. The Removed and count events follow in either case.
    if (!c.received.empty()) expectedEvents.push_back("activityCenterNotificationsReceived");
    expectedEvents.push_back("activityCenterNotificationsRemoved");
    expectedEvents.push_back("activityCenterNotificationsCountMayChanged");
    EXPECT_EQ(seen, expectedEvents) << int(c.group) << "/" << int(c.readType);
    // Looking up a name that was never recorded yields an empty list, which is what the
    // Transactions case compares with.
    EXPECT_EQ(notificationIds["activityCenterNotificationsReceived"], c.received);
    // Removals ignore the filters: d4 has type 4 and is reported even while only Mentions are
    // shown.
    EXPECT_EQ(notificationIds["activityCenterNotificationsRemoved"], std::vector<std::string>{"d4"});
  }
}

TEST_F(ActivityCenterServiceTest, TheMessagesSignalHandsItsNotificationsOn) {
  const auto signal = signal_records::decodeMessageSignal(
      SignalType::MessagesNew,
      R"({"type":"messages.new","event":{"activityCenterNotifications":[{"id":"n","type":5}]}})");
  events->emitEvent(signal_records::kMessagesNewSignal, static_cast<const signal_records::MessageSignal&>(*signal));
  // Neither filter was touched here, so an entry of type 5 without a read field passes the
  // service's starting filters.
  EXPECT_EQ(notificationIds["activityCenterNotificationsReceived"], std::vector<std::string>{"n"});
  // A signal without notifications says nothing.
  seen.clear();
  const auto empty = signal_records::decodeMessageSignal(SignalType::MessagesNew,
                                                         R"({"type":"messages.new","event":{}})");
  events->emitEvent(signal_records::kMessagesNewSignal, static_cast<const signal_records::MessageSignal&>(*empty));
  // Not even the event about changed counts is sent, so a plain message signal does not set off a
  // new count.
  EXPECT_TRUE(seen.empty());
}

TEST_F(ActivityCenterServiceTest, ActionsSendTheIdAndAnnounceWhatTheBackendConfirmed) {
  // Two chats in the reply give two messagesMarkedAsRead events; the second has no counts and is
  // announced all the same.
  fake_backend::script("zephelext_markActivityCenterNotificationsRead",
                       R"({"seenAndUnseenMessages":[{"chatId":"c1","count":2,"countWithMentions":1},{"chatId":"c2"}],
                           "activityCenterState":{"hasSeen":false}})");
  service->markActivityCenterNotificationRead("n1");
  EXPECT_EQ(seen, (std::vector<std::string>{"messagesMarkedAsRead", "messagesMarkedAsRead",
                                            "activityCenterNotificationsHasUnseenUpdated",
                                            "activityCenterMarkNotificationsAsRead",
                                            "activityCenterNotificationsCountMayChanged"}));
  // The ids form a list that is itself the first parameter, hence the double brackets. Marking
  // everything as read, further down, sends no parameter at all.
  EXPECT_EQ(paramsOf("zephelext_markActivityCenterNotificationsRead"), std::vector<std::string>{R"([["n1"]])"});
  // The backend reports what was seen and the event what is unseen, so hasSeen false is announced
  // as true.
  EXPECT_EQ(hasUnseen, std::vector<bool>{true});

  struct Case {
    const char* method;
    std::function<void()> act;
    const char* params;
    const char* event;
  };
  const Case cases[] = {
      {"zephelext_markActivityCenterNotificationsUnread", [&] { service->markActivityCenterNotificationUnread("n2"); },
       R"([["n2"]])", "activityCenterMarkNotificationsAsUnread"},
      {"zephelext_dismissActivityCenterNotifications", [&] { service->dismissActivityCenterNotification("n3"); },
       R"([["n3"]])", "activityCenterNotificationsDismissed"},
      {"zephelext_deleteActivityCenterNotifications", [&] { service->deleteActivityCenterNotifications({"n4", "n5"}); },
       R"([["n4","n5"]])", "activityCenterNotificationsRemoved"},
      {"zephelext_markAllActivityCenterNotificationsRead", [&] { service->markAllActivityCenterNotificationsRead(); },
       "[]", "activityCenterMarkAllNotificationsAsRead"},
  };
  for (const auto& c : cases) {
    seen.clear();
    fake_backend::script(c.method, R"({"activityCenterState":{"hasSeen":true}})");
    c.act();
    // Compares the whole history of the method, so it has to come before the failing call below,
    // which adds a second request.
    EXPECT_EQ(paramsOf(c.method), std::vector<std::string>{c.params}) << c.method;
    // The order is fixed: first the unseen state from the reply, then the action's own event, and
    // last the hint that the counts may have changed.
    EXPECT_EQ(seen, (std::vector<std::string>{"activityCenterNotificationsHasUnseenUpdated", c.event,
                                              "activityCenterNotificationsCountMayChanged"}))
        << c.method;
    // A failing backend: logged, nothing announced.
    seen.clear();
    fake_backend::scriptError(c.method, -32000, "no");
    c.act();
    EXPECT_TRUE(seen.empty()) << c.method;
  }
  // The failing delete ran after the successful one and left these ids as they were, so the
  // removal is announced only on success.
  EXPECT_EQ(notificationIds["activityCenterNotificationsRemoved"], (std::vector<std::string>{"n4", "n5"}));
  EXPECT_TRUE(logged("Error marking as unread"));
  EXPECT_TRUE(logged("Error dismissing activity center notification"));
  EXPECT_TRUE(logged("Error deleting notifications"));
  EXPECT_TRUE(logged("Error marking all as read"));

  // A reply without the state says nothing of it; a state without "hasSeen" fails.
  seen.clear();
  fake_backend::script("zephelext_dismissActivityCenterNotifications", "{}");
  service->dismissActivityCenterNotification("n6");
  EXPECT_EQ(seen, (std::vector<std::string>{"activityCenterNotificationsDismissed",
                                            "activityCenterNotificationsCountMayChanged"}));
  seen.clear();
  fake_backend::script("zephelext_dismissActivityCenterNotifications", R"({"activityCenterState":{}})");
  service->dismissActivityCenterNotification("n7");
  // The backend did answer, yet the unreadable state also holds back the Dismissed event: the
  // state must be read before the action is announced.
  EXPECT_TRUE(seen.empty());
}

TEST_F(ActivityCenterServiceTest, MarkingAsSeenClearsTheUnseenFlagOnceTheBackendConfirms) {
  // A null or empty reply is still a confirmation here; only an error from the backend keeps the
  // flag from being announced as cleared.
  const struct {
    const char* reply;
    std::vector<bool> announced;
  } cases[] = {
      {R"({"activityCenterState":{"hasSeen":true}})", {false}},
      {"null", {false}},
      {"{}", {false}},
  };
  for (const auto& c : cases) {
    hasUnseen.clear();
    fake_backend::script("zephelext_markAsSeenActivityCenterNotifications", c.reply);
    service->markAsSeenActivityCenterNotifications();
    EXPECT_EQ(hasUnseen, c.announced) << c.reply;
  }
  hasUnseen.clear();
  fake_backend::scriptError("zephelext_markAsSeenActivityCenterNotifications", -32000, "no");
  service->markAsSeenActivityCenterNotifications();
  EXPECT_TRUE(hasUnseen.empty());
  EXPECT_TRUE(logged("Error marking as seen"));

  fake_backend::script("zephelext_hasUnseenActivityCenterNotifications", "true");
  EXPECT_TRUE(service->hasUnseenActivityCenterNotifications());
  // Only the JSON value true counts. The quoted text "true" is a string and is read as false.
  fake_backend::script("zephelext_hasUnseenActivityCenterNotifications", R"("true")");
  EXPECT_FALSE(service->hasUnseenActivityCenterNotifications());
  fake_backend::scriptError("zephelext_hasUnseenActivityCenterNotifications", -32000, "no");
  // A failure gives the same false as a backend with nothing unseen, so callers can tell the two
  // apart only by the log.
  EXPECT_FALSE(service->hasUnseenActivityCenterNotifications());
  EXPECT_TRUE(logged("Error getting unseen activity center notifications"));
}

// The chat of an accepted request is stored and announced; a one-to-one chat whose id
// is no chat key is neither.
TEST_F(ActivityCenterServiceTest, AcceptingAContactRequestStoresAndAnnouncesItsChat) {
  // The accepted chat needs an id that is a chat key, so it comes from the key helper and not from
  // a made-up text.
  const std::string nova = test_keys::chatKey(0xb);
  fake_backend::script("zephelext_acceptActivityCenterNotifications",
                       R"({"chats":[{"id":"not-a-key","name":"Bad","chatType":1,"active":true},)"
                       R"({"id":")" + nova + R"(","name":"Nova","chatType":1,"active":true}],
                           "activityCenterState":{"hasSeen":true}})");
  service->acceptActivityCenterNotification("n1");
  // One chatUpdate for two chats in the reply, as the one with the bad id is skipped without
  // failing the rest. It comes ahead of the Accepted event, so a listener to that event already
  // finds the chat stored.
  EXPECT_EQ(seen, (std::vector<std::string>{"chatUpdate", "activityCenterNotificationsHasUnseenUpdated",
                                            "activityCenterNotificationsAccepted",
                                            "activityCenterNotificationsCountMayChanged"}));
  EXPECT_EQ(chatService->getChatById(nova, false).name, "Nova");
  // An unknown chat comes back as a record with an empty id, which is how its absence shows.
  EXPECT_TRUE(chatService->getChatById("not-a-key", false).id.empty());
  EXPECT_EQ(notificationIds["activityCenterNotificationsAccepted"], std::vector<std::string>{"n1"});
}

TEST_F(ActivityCenterServiceTest, TheLookUpAsksForItsTypeAloneAndLeavesTheUsersCursor) {
  fake_backend::script("zephelext_activityCenterNotifications", page(Json::array({{{"id", "a"}}}), "user-cursor"));
  service->setActiveNotificationGroup(ActivityCenterGroup::Mentions);
  service->setActivityCenterReadType(ActivityCenterReadType::Unread);
  // Sets the user's cursor to "user-cursor" while the group is Mentions and the filter is Unread;
  // the look-up must neither use nor change any of these.
  service->getNextNotificationsPage();
  fake_backend::script("zephelext_activityCenterNotifications",
                       page(Json::array({{{"id", "x"}, {"type", 13}, {"communityId", "0xo"}},
                                         {{"id", "y"}, {"type", 13}, {"communityId", "0xw"}}}),
                            "lookup-cursor"));
  const auto found = service->getNotificationForTypeAndCommunityId(13, "0xw");
  ASSERT_TRUE(found);
  // Both entries have the type asked for, so it is the community id that picks the second over the
  // first.
  EXPECT_EQ(found->id, "y");
  // Community ids are compared with upper and lower case kept apart, and no match gives a null
  // result.
  EXPECT_FALSE(service->getNotificationForTypeAndCommunityId(13, "0xW"));
  // The user's group, filter and cursor are all left out: the request carries the one type, the
  // read type for All, and starts at the beginning of the list.
  EXPECT_EQ(paramsOf("zephelext_activityCenterNotifications").back(),
            R"([{"cursor":"","limit":20,"activityTypes":[13],"readType":3}])");
  EXPECT_EQ(service->cursor(), "user-cursor");
}

TEST_F(ActivityCenterServiceTest, MalformedRepliesAreLoggedAndAnnounceNothingFurther) {
  struct Case {
    const char* method;
    const char* reply;
    std::function<void()> act;
    std::vector<std::string> events;
    const char* logged;
  };
  const Case cases[] = {
      // A null result: the action still went through.
      {"zephelext_markActivityCenterNotificationsRead", "null",
       [&] { service->markActivityCenterNotificationRead("n"); },
       {"activityCenterMarkNotificationsAsRead", "activityCenterNotificationsCountMayChanged"}, ""},
      // An object where the backend sends an array: a failure before anything is told.
      {"zephelext_markActivityCenterNotificationsRead", R"({"seenAndUnseenMessages":{"chatId":"c"}})",
       [&] { service->markActivityCenterNotificationRead("n"); }, {}, "Error marking as read"},
      {"zephelext_acceptActivityCenterNotifications", R"({"chats":{"id":"c"}})",
       [&] { service->acceptActivityCenterNotification("n"); }, {}, "Error accepting activity center notification"},
      // A state that is not an object has no "hasSeen".
      {"zephelext_markActivityCenterNotificationsUnread", R"({"activityCenterState":true})",
       [&] { service->markActivityCenterNotificationUnread("n"); }, {}, "Error marking as unread"},
  };
  for (const auto& c : cases) {
    seen.clear();
    // Each case must find its own message, so lines logged by the cases before it are removed.
    clearConsole();
    fake_backend::script(c.method, c.reply);
    c.act();
    EXPECT_EQ(seen, c.events) << c.method << " " << c.reply;
    // An empty text marks a case with no message to look for. Searching for it would succeed on
    // any log, so the check is skipped.
    if (*c.logged) EXPECT_TRUE(logged(c.logged)) << c.method << " " << c.reply;
  }

  // A page whose texts are not UTF-8 still reads; the texts come out replaced.
  fake_backend::script("zephelext_activityCenterNotifications",
                       "{\"notifications\":[{\"id\":\"bad\xff\",\"type\":3}],\"cursor\":\"\"}");
  const auto page = service->getNextNotificationsPage();
  ASSERT_EQ(page.size(), 1u);
  // The stray byte 0xff is replaced and not kept, so the id differs from what was sent, but the
  // entry is neither dropped nor does it spoil the page. Its type is read as usual.
  EXPECT_NE(page[0]->id, "bad\xff");
  EXPECT_EQ(page[0]->notificationType, 3);
}

}  // namespace
