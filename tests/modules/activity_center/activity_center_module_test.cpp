// The activity center module over the fake backend: the first page waits for the chats
// (once), live news raises OS notification requests, the counters and the unseen flag
// reach the view, marks reach the list only once the service confirms them, filters
// reset the list (and a page asked before adds nothing to it), and the view's
// meta-object lists its members in the order QML knows.
#include "modules/activity_center/module.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QMetaObject>
#include <QMetaProperty>
#include <QSignalSpy>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/activity_center/message_item.h"
#include "modules/activity_center/notification_model.h"
#include "modules/activity_center/view.h"
#include "modules/activity_center/token_data_item.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/activity_center/activity_center_notification_dto.h"
#include "records/chat/chat_events.h"
#include "records/notifications/notification_events.h"
#include "services/activity_center/service.h"
#include "services/backend_calls/activity_center_calls.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/global/global_events.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/message/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/support/eventually.h"
#include "tests/support/held_activity_pages.h"

namespace {

using namespace activity_center;
using Json = nlohmann::ordered_json;

// 132 characters: the prefix 0x04 and 128 digits. The fixture gives this key to the user profile,
// and the same string serves as the id of the personal section, so a notification without a
// community is expected to carry it as its sectionId.
const QString kSelf = "0x04" + QString(128, 'a');

// Runs the real module and real services against the scripted backend, so a test scripts an
// answer, drives the view or emits an event, and reads the view and the model. GoogleTest builds a
// new fixture for each test, but the fake backend and the user profile are global, which is why
// SetUp resets the one and sets the other.
class ActivityCenterModuleTest : public LogCapture {
 protected:
  // The answers are scripted before service->init() and before a test calls load(), so no call
  // made there meets an unscripted method. A test that needs other answers scripts them again
  // before the step that reads them.
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    global::getUserProfile()->setFixedData("Self", "0xuid", kSelf, false, false);
    // The keys are notification types and the values their unread counts. The total is 1 + 2 + 1 =
    // 4; type 3 is counted as mentions, 5 as contact requests and 29 as news.
    fake_backend::script("zephelext_activityCenterNotificationsCount", R"({"3":1,"5":2,"29":1})");
    fake_backend::script("zephelext_hasUnseenActivityCenterNotifications", "true");
    fake_backend::script("zephelext_activityCenterNotifications", page(Json::array(), ""));
    service->init();
    // The two delegate callbacks only count their calls, so tests can tell that loading was
    // reported and how many times the counts were passed on.
    module = std::make_unique<Module>(ModuleDelegate{[this] { ++didLoad; }, [this] { ++updated; }}, events, service,
                                      contactsService, messageService, chatService, nullptr);
    // Attached while the list is still empty, so it follows the rows from the first insertion. In
    // Fatal mode a wrong begin/end pair or a bad index ends the test program at that step, instead
    // of showing up later as a wrong row.
    tester = std::make_unique<QAbstractItemModelTester>(&module->view().model(),
                                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  // Takes things down from the outside in. The tester goes first because it watches the model
  // reached through the module's view; the module goes before the services it was given; the pool
  // is shut down after the services, and the fake backend loses its scripts last.
  void TearDown() override {
    tester.reset();
    module->destroy();
    module.reset();
    service->destroy();
    messageService->destroy();
    chatService->destroy();
    contactsService->destroy();
    pool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }
  // Builds the backend's answer for one page as JSON text. A pair whose first element is a string
  // becomes an object member, so the braces give {"notifications":[...],"cursor":"..."}. A
  // non-empty cursor is what later turns hasMoreToShow on.
  static std::string page(const Json& notifications, const std::string& cursor) {
    return Json{{"notifications", notifications}, {"cursor", cursor}}.dump();
  }
  NotificationModel& model() { return module->view().model(); }
  // The ids in row order, so one comparison checks which rows there are, their number and their
  // order.
  QStringList ids() {
    QStringList list;
    for (const auto& n : model().items()) list << n->id;
    return list;
  }

  // The order of these members matters: each initializer uses the ones above it. The emitter and
  // the pool come first, contacts before chat, and chat before the message and activity center
  // services. Moving one up would hand a null pointer or an unbuilt member to a constructor.
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<contacts::Service> contactsService =
      std::make_shared<contacts::Service>(events, pool, nullptr, nullptr);
  std::shared_ptr<chat::Service> chatService = std::make_shared<chat::Service>(events, pool, contactsService);
  std::shared_ptr<message::Service> messageService =
      std::make_shared<message::Service>(events, pool, chatService, contactsService, nullptr, nullptr, nullptr);
  std::shared_ptr<Service> service = std::make_shared<Service>(events, pool, chatService);
  std::unique_ptr<Module> module;
  std::unique_ptr<QAbstractItemModelTester> tester;
  // Number of calls of the first delegate callback, which load() makes before it returns.
  int didLoad = 0;
  // Number of calls of the second delegate callback, made when counts have been resolved. After
  // load() this happens later, so tests wait for it.
  int updated = 0;
};

TEST_F(ActivityCenterModuleTest, LoadReadsCountsAndUnseenAndTheChatsBringTheFirstPageOnce) {
  module->load();
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(didLoad, 1);
  EXPECT_TRUE(module->view().hasUnseenActivityCenterNotifications());
  // The counts are read by a task on the pool, unlike the unseen flag checked just above, so their
  // arrival has to be awaited before the counters are compared.
  ASSERT_EVENTUALLY(updated >= 1);
  EXPECT_EQ(module->view().unreadActivityCenterNotificationsCount(), 4);
  EXPECT_EQ(module->view().getMentionsCount(), 1);
  EXPECT_EQ(module->view().getContactRequestsCount(), 2);
  EXPECT_EQ(module->view().getNewsCount(), 1);
  // 4 unread in all less the 1 mention: the 2 contact requests and the 1 news item remain.
  EXPECT_EQ(module->unreadNonMessagingActivityCenterNotificationsCount(), 3);
  EXPECT_TRUE(fake_backend::requests("zephelext_activityCenterNotifications").empty()) << "no page before the chats";

  // Replaces the empty page from SetUp. This can be done after load() because no page has been
  // asked for yet, as the check above shows.
  fake_backend::script("zephelext_activityCenterNotifications",
                       page(Json::array({{{"id", "n1"}, {"type", 5}, {"timestamp", 2}},
                                         {{"id", "n2"}, {"type", 3}, {"timestamp", 1}}}),
                            "more"));
  // Emitted twice on purpose: the second event must not ask for the first page again, which the
  // request count of 1 below proves.
  events->emitEvent(records::chat::kActiveChatsLoaded, Args());
  events->emitEvent(records::chat::kActiveChatsLoaded, Args());
  ASSERT_EVENTUALLY(model().rowCount() == 2);
  EXPECT_EQ(fake_backend::requests("zephelext_activityCenterNotifications").size(), 1u);
  EXPECT_EQ(ids(), (QStringList{"n1", "n2"}));
  EXPECT_TRUE(module->view().hasMoreToShow());
  // n1 names no community, so it falls to the personal section, whose id is the user's key.
  EXPECT_EQ(model().items()[0]->sectionId, kSelf);
}

TEST_F(ActivityCenterModuleTest, LiveNewsAsksForANotificationEachAndAPageDoesNot) {
  module->load();
  QSignalSpy news(global::getGlobalEvents(), &global::GlobalEvents::showNewsMessageNotification);
  // Starts at -1 so that a callback that never ran cannot pass for an empty list. The callback
  // runs for both news items and the last value stays, so 0 at the end means that even the second
  // request came before a row was inserted.
  int rowsWhenAsked = -1;
  // With the view as context: the connection goes with this test's module.
  QObject::connect(global::getGlobalEvents(), &global::GlobalEvents::showNewsMessageNotification, &module->view(),
                   [&] { rowsWhenAsked = model().rowCount(); });
  const Json batch = Json::array({{{"id", "a"}, {"type", 29}, {"newsTitle", "First"}, {"timestamp", 5}},
                                  {{"id", "b"}, {"type", 29}, {"newsTitle", "Second"}, {"timestamp", 6}}});
  // Feeds the batch in as a live backend signal. The events are handled within this call, so the
  // checks below need no waiting.
  backend_calls::parseRawActivityCenterNotifications(*events, batch);
  ASSERT_EQ(news.size(), 2);
  EXPECT_EQ(news[0].at(0).toString(), "a");
  EXPECT_EQ(news[0].at(1).toString(), "First");
  EXPECT_EQ(news[1].at(1).toString(), "Second");
  EXPECT_EQ(rowsWhenAsked, 0) << "asked before the list changed";
  // The requests came in the order of the batch, a then b, while the list puts the newer one on
  // top: 6 before 5.
  EXPECT_EQ(ids(), (QStringList{"b", "a"}));

  news.clear();
  // The same news item given straight to the module, with true as for a loaded page, raises no
  // request, so reading old news does not notify the user again.
  module->addActivityCenterNotifications({toActivityCenterNotificationDto(batch[0])}, true);
  EXPECT_TRUE(news.isEmpty());
}

TEST_F(ActivityCenterModuleTest, MarksReachTheListWhenTheServiceConfirmsThem) {
  module->load();
  // n2 has no timestamp and lands below n1, whose timestamp is 2. The row numbers used below rest
  // on this: n1 is row 0 and n2 is row 1.
  backend_calls::parseRawActivityCenterNotifications(
      *events, Json::array({{{"id", "n1"}, {"type", 5}, {"timestamp", 2}}, {{"id", "n2"}, {"type", 3}}}));
  fake_backend::script("zephelext_markActivityCenterNotificationsRead", R"({"activityCenterState":{"hasSeen":true}})");
  // Called by name through the meta-object, the way QML reaches it, so the test also fails if the
  // method stops being invokable or its parameter type changes.
  QMetaObject::invokeMethod(&module->view(), "markActivityCenterNotificationRead", Q_ARG(QString, "n2"));
  EXPECT_TRUE(model().items()[1]->read);
  // The live notifications had set the flag; hasSeen true in the answer to the read call turns it
  // off.
  EXPECT_FALSE(module->view().hasUnseenActivityCenterNotifications());

  // A refused call must leave the row as it was. The same call is then repeated with a good
  // answer, so the only difference between the two outcomes is the backend's reply.
  fake_backend::scriptError("zephelext_acceptActivityCenterNotifications", -32000, "no");
  module->view().acceptActivityCenterNotification("n1");
  EXPECT_FALSE(model().items()[0]->accepted);
  fake_backend::script("zephelext_acceptActivityCenterNotifications", "{}");
  module->view().acceptActivityCenterNotification("n1");
  EXPECT_TRUE(model().items()[0]->accepted);
  // Accepting marks the row as read too, with no separate read call.
  EXPECT_TRUE(model().items()[0]->read);

  fake_backend::script("zephelext_markAllActivityCenterNotificationsRead", "{}");
  EXPECT_EQ(module->view().markAllActivityCenterNotificationsRead(), "");
  // The return value is the same empty string after an error, so a caller cannot tell failure from
  // success by it.
  fake_backend::scriptError("zephelext_markAllActivityCenterNotificationsRead", -32000, "no");
  EXPECT_EQ(module->view().markAllActivityCenterNotificationsRead(), "");

  fake_backend::script("zephelext_deleteActivityCenterNotifications", "{}");
  // Goes through the service and not the view: the row disappears because the module follows the
  // service's event.
  service->deleteActivityCenterNotifications({"n1"});
  EXPECT_EQ(ids(), QStringList{"n2"});
}

TEST_F(ActivityCenterModuleTest, FiltersResetTheListAndOnlyTheReadTypeRecounts) {
  module->load();
  // Counts tasks still running from the load or from the live notification would add requests
  // after the number is taken. Both waits let them finish, so that the comparisons with before
  // measure the filter changes alone.
  ASSERT_EVENTUALLY(!service->countsTaskRunning());
  backend_calls::parseRawActivityCenterNotifications(*events, Json::array({{{"id", "old"}, {"type", 3}}}));
  ASSERT_EVENTUALLY(!service->countsTaskRunning());
  // A lambda and not a value, because the number is read again after each filter change.
  const auto counts = [] { return fake_backend::requests("zephelext_activityCenterNotificationsCount").size(); };
  const std::size_t before = counts();
  fake_backend::script("zephelext_activityCenterNotifications", page(Json::array({{{"id", "m"}, {"type", 3}}}), ""));
  QSignalSpy group(&module->view(), &View::activeNotificationGroupChanged);
  // The first page of the new group is in the list when the setter returns. The row "old" is gone,
  // although it has the same type as "m": the list is replaced, not merged.
  module->view().setActiveNotificationGroup(1);
  EXPECT_EQ(group.size(), 1);
  EXPECT_EQ(ids(), QStringList{"m"});
  EXPECT_EQ(module->view().getActiveNotificationGroup(), 1);
  EXPECT_EQ(counts(), before);
  module->view().setActiveNotificationGroup(11);
  EXPECT_EQ(group.size(), 1) << "a value outside the groups is refused";

  // From here page requests fail. Rows of the previous filter must not stay under the new one, so
  // the list ends up empty, and the read type still changes with its signal.
  fake_backend::scriptError("zephelext_activityCenterNotifications", -32000, "down");
  QSignalSpy readType(&module->view(), &View::activityCenterReadTypeChanged);
  module->view().setActivityCenterReadType(2);
  EXPECT_EQ(readType.size(), 1);
  EXPECT_EQ(model().rowCount(), 0) << "a failed first page empties the list";
  // The recount runs on the pool, so it is awaited, while the page above was read within the
  // setter.
  ASSERT_EVENTUALLY(counts() > before);
  // 0 differs from the current 2, yet no second change signal comes: the value is not taken over.
  module->view().setActivityCenterReadType(0);
  EXPECT_EQ(readType.size(), 1);
}

TEST_F(ActivityCenterModuleTest, SwitchingToAChatAndItsDetails) {
  QStringList targets;
  // Records the three ids of the event as one string, so a single comparison shows both how often
  // it was emitted and that section, chat and message are not swapped.
  events->on(notifications::kMakeSectionChatActive, [&](const Args& args) {
    const auto& a = argsAs<notifications::ActiveSectionChatArgs>(args);
    targets << a.sectionId + "/" + a.chatId + "/" + a.messageId;
  });
  module->view().switchTo(kSelf, "c1", "m1");
  EXPECT_EQ(targets, QStringList{kSelf + "/c1/m1"});
  // An unknown chat leaves the fields that start with c empty but does not empty the section's.
  // The section's type follows from its id: the user's own key gives the personal section, any
  // other id here a community, whose name stays empty as nothing knows it. The comparison is on
  // text, so the order of the JSON keys counts as well.
  EXPECT_EQ(module->view().getDetails(kSelf, "unknown"),
            R"({"sType":"personal","sName":"Messages","sImage":"","sColor":"","cName":"","cImage":"","cColor":"","cEmoji":""})");
  EXPECT_EQ(module->view().getDetails("0xcommunity", "unknown"),
            R"({"sType":"community","sName":"","sImage":"","sColor":"","cName":"","cImage":"","cColor":"","cEmoji":""})");
  EXPECT_FALSE(module->view().chatExists("unknown"));
  // Only id, name and emoji are set, which is why icon and color come out as empty strings below.
  records::messages::ChatDto chat;
  chat.id = "g1";
  chat.name = "Group";
  chat.emoji = "x";
  // The module was given this same chat service, so the chat is visible to the view at once,
  // without an event or a load.
  chatService->updateOrAddChat(chat);
  EXPECT_TRUE(module->view().chatExists("g1"));
  EXPECT_EQ(module->view().getChatDetailsAsJson("g1"), R"({"name":"Group","icon":"","color":"","emoji":"x"})");
}

TEST_F(ActivityCenterModuleTest, AMessageAndItsReplyBecomeObjectsForQml) {
  const auto notification = toActivityCenterNotificationDto(Json::parse(
      R"({"id":"r","type":4,"chatId":"c","message":{"id":"m2","from":"0x04b","text":"reply","responseTo":"m1",
          "albumId":"al"},"replyMessage":{"id":"m1","text":"first"},
          "albumMessages":[{"id":"p1","image":"file:///1"},{"id":"p2","image":"file:///2"},{"id":"p3","image":"file:///3"}]})"));
  // Conversion needs no load(): it works on what the notification brings and on the services.
  const auto items = module->convertToItems({notification});
  ASSERT_EQ(items.size(), 1u);
  ASSERT_TRUE(items[0]->messageItem);
  EXPECT_EQ(items[0]->messageItem->id(), "m2");
  // The three album images arrive as one string, separated by single spaces, in the order of
  // albumMessages.
  EXPECT_EQ(items[0]->messageItem->albumMessageImages(), "file:///1 file:///2 file:///3");
  ASSERT_TRUE(items[0]->repliedMessageItem);
  EXPECT_EQ(items[0]->repliedMessageItem->id(), "m1");
  // Two reads must give the same object. A getter that built a new model each time would make QML
  // lose its rows and bindings at each read.
  EXPECT_EQ(items[0]->messageItem->reactionsModel().value<QObject*>(),
            items[0]->messageItem->reactionsModel().value<QObject*>());
  // Both messages stand in the notification's section: the personal one here.
  EXPECT_EQ(items[0]->messageItem->communityId(), kSelf);
  EXPECT_EQ(items[0]->repliedMessageItem->communityId(), kSelf);

  // A transaction the user sent reads as the user's, as any message of the user's key,
  // whichever account it was sent from.
  const auto sent = module->convertToItems({toActivityCenterNotificationDto(Json::parse(
      R"({"id":"t","type":3,"communityId":"0xc","message":{"id":"m3","contentType":5,"from":")" + kSelf.toStdString() +
      R"(","communityId":"0xother","commandParameters":{"from":"0x00000000000000000000000000000000000000ab"}}})"))});
  ASSERT_TRUE(sent[0]->messageItem);
  // The message's from is the user's key while commandParameters.from is another address; the
  // first one decides.
  EXPECT_TRUE(sent[0]->messageItem->amISender());
  // The notification's community 0xc wins over the 0xother that the message itself names.
  EXPECT_EQ(sent[0]->messageItem->communityId(), "0xc");

  // A reply whose message names no message shows none; no message, no objects but token data.
  const auto bare = module->convertToItems({toActivityCenterNotificationDto(
      Json::parse(R"({"id":"x","type":4,"message":{"id":"m"}})")), toActivityCenterNotificationDto(Json::parse(R"({"id":"y","type":10})"))});
  EXPECT_FALSE(bare[0]->repliedMessageItem);
  EXPECT_FALSE(bare[1]->messageItem);
  EXPECT_FALSE(bare[1]->repliedMessageItem);
  // The token data object exists even when the backend sent no token data; it then holds its
  // default values, chain 0 and not first.
  ASSERT_TRUE(bare[1]->tokenDataItem);
  EXPECT_EQ(bare[1]->tokenDataItem->chainId(), 0);
  EXPECT_FALSE(bare[1]->tokenDataItem->isFirst());
}

// QML finds members by name, but the numbering in the meta-object follows the declaration order in
// the view. Adding, removing or moving a member there has to be matched in the lists and positions
// below.
TEST_F(ActivityCenterModuleTest, TheViewListsItsMembersInTheOrderQmlKnows) {
  const QMetaObject& meta = View::staticMetaObject;
  QStringList signalNames, slotNames, propertyNames;
  // Starting at methodOffset() leaves out what the view inherits. Whatever is not a signal goes
  // into slotNames, so invokable methods would be counted there too.
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    const QMetaMethod method = meta.method(i);
    (method.methodType() == QMetaMethod::Signal ? signalNames : slotNames) << method.name();
  }
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) propertyNames << meta.property(i).name();
  EXPECT_EQ(signalNames, (QStringList{"activityNotificationsChanged", "hasMoreToShowChanged",
                                      "unreadActivityCenterNotificationsCountChanged",
                                      "hasUnseenActivityCenterNotificationsChanged", "activeNotificationGroupChanged",
                                      "activityCenterReadTypeChanged", "groupCountersChanged"}));
  EXPECT_EQ(propertyNames,
            (QStringList{"activityNotificationsModel", "hasMoreToShow", "unreadActivityCenterNotificationsCount",
                         "hasUnseenActivityCenterNotifications", "activeNotificationGroup", "activityCenterReadType",
                         "adminCount", "mentionsCount", "repliesCount", "contactRequestsCount", "membershipCount",
                         "systemCount", "newsCount"}));
  // The meta-object lists a method with default arguments again for each argument that can be left
  // out, so a new default value would change this number as well.
  EXPECT_EQ(slotNames.size(), 28);
  EXPECT_EQ(slotNames.front(), "getActivityNotificationModel");
  EXPECT_EQ(slotNames.back(), "enableInstallationAndSync");
  EXPECT_EQ(slotNames.indexOf("switchTo"), 12);
  EXPECT_EQ(slotNames.indexOf("getAdminCount"), 20);

  // Before any counts: zero counters, no unseen notifications.
  EXPECT_EQ(module->view().getSystemCount(), 0);
  EXPECT_FALSE(module->view().hasUnseenActivityCenterNotifications());
  module->load();
  // Waits until the load's own count has been delivered, so that the spies and the reset counter
  // below see nothing but the direct call.
  ASSERT_EVENTUALLY(!service->countsTaskRunning() && updated == 1);
  updated = 0;
  QSignalSpy counters(&module->view(), &View::groupCountersChanged);
  QSignalSpy unread(&module->view(), &View::unreadActivityCenterNotificationsCountChanged);
  QSignalSpy unseen(&module->view(), &View::hasUnseenActivityCenterNotificationsChanged);
  // The group counters are emptied while the unread total is passed back unchanged: the counters
  // signal comes once, the unread signal not at all, and the delegate is still told once.
  module->onActivityCenterNotificationCountsResolved({}, module->view().unreadActivityCenterNotificationsCount(), 0);
  EXPECT_EQ(counters.size(), 1);
  EXPECT_EQ(unread.size(), 0);
  EXPECT_EQ(updated, 1);
  fake_backend::script("zephelext_markAsSeenActivityCenterNotifications", R"({"activityCenterState":{"hasSeen":true}})");
  // Sets the flag first, so that its being off at the end can only come from marking as seen.
  module->view().setHasUnseenActivityCenterNotifications(true);
  unseen.clear();
  module->view().markAsSeenActivityCenterNotifications();
  EXPECT_FALSE(module->view().hasUnseenActivityCenterNotifications()) << "the backend confirmed: seen";
}

TEST_F(ActivityCenterModuleTest, AMembersRequestStateReachesItsMembershipNotification) {
  module->load();
  backend_calls::parseRawActivityCenterNotifications(
      *events, Json::array({{{"id", "r"}, {"type", 8}, {"communityId", "k"}, {"author", "0x04m"}, {"membershipStatus", 1}}}));
  ASSERT_EQ(model().rowCount(), 1);
  const struct {
    std::int64_t state;
    int status;
  } cases[] = {{2, 3}, {0, 3}, {4, 3}, {7, 3}, {5, 4}, {6, 5}, {3, 2}, {1, 1}};
  for (const auto& c : cases) {
    module->updateCommunityMembershipStatus("k", "0x04m", c.state);
    EXPECT_EQ(model().items()[0]->membershipStatus, c.status) << "state " << c.state;
  }
  // State 6 would give status 5; the row keeps 1 because the author differs, though the community
  // is the same.
  module->updateCommunityMembershipStatus("k", "0x04other", 6);
  EXPECT_EQ(model().items()[0]->membershipStatus, 1) << "another member's request";
}

// QML reads the property where a property and a slot share a name (hasMoreToShow), and
// the counters through their properties.
TEST_F(ActivityCenterModuleTest, QmlReadsThePropertiesOfTheView) {
  // A local engine, so it and the object made from it are gone before TearDown destroys the view
  // that the context property points to.
  QQmlEngine engine;
  engine.rootContext()->setContextProperty("center", &module->view());
  QQmlComponent component(&engine);
  component.setData("import QtQuick\nQtObject { property bool more: center.hasMoreToShow; "
                    "property int news: center.newsCount; property var list: center.activityNotificationsModel }",
                    QUrl());
  // create() hands ownership to the caller. It returns null when the text does not compile, and
  // the next line then prints the reason.
  std::unique_ptr<QObject> object(component.create());
  ASSERT_TRUE(object) << component.errorString().toStdString();
  EXPECT_FALSE(object->property("more").toBool());
  EXPECT_EQ(object->property("news").toInt(), 0);
  // QML gets the very model the view holds, not a copy.
  EXPECT_EQ(object->property("list").value<QObject*>(), &module->view().model());
  // The cursor "c" makes hasMoreToShow go from false to true when the group changes, and that
  // signal has the binding evaluated again.
  fake_backend::script("zephelext_activityCenterNotifications", page(Json::array({{{"id", "a"}, {"type", 29}}}), "c"));
  module->view().setActiveNotificationGroup(9);
  EXPECT_TRUE(object->property("more").toBool()) << "the change signal makes QML read it again";
  module->onActivityCenterNotificationCountsResolved({{ActivityCenterGroup::News, 4}}, 4, 4);
  EXPECT_EQ(object->property("news").toInt(), 4);
}

// Notifications that arrive live are new to the user: the bell's unseen dot lights; a
// loaded page does not light it.
TEST_F(ActivityCenterModuleTest, LiveNotificationsAreUnseenAndAPageIsNot) {
  // Replaces the "true" from SetUp before load() reads it, so that the flag starts off and a
  // change can be seen.
  fake_backend::script("zephelext_hasUnseenActivityCenterNotifications", "false");
  module->load();
  EXPECT_FALSE(module->view().hasUnseenActivityCenterNotifications());
  // The page's notification is unread as well, so being unread is not what sets the flag: the way
  // it arrived decides.
  module->addActivityCenterNotifications({toActivityCenterNotificationDto(Json{{"id", "p"}, {"type", 3}})}, true);
  EXPECT_FALSE(module->view().hasUnseenActivityCenterNotifications());
  backend_calls::parseRawActivityCenterNotifications(*events, Json::array({{{"id", "n"}, {"type", 3}}}));
  EXPECT_TRUE(module->view().hasUnseenActivityCenterNotifications());
}

// "Load more" on one list, and the user switches to another tab or read filter before
// the page arrives: the list shows the new first page alone, and reads on after it.
struct ListSwitch {
  const char* name;
  // A plain function pointer, so the lambdas given for it below must capture nothing.
  void (*apply)(View& view);
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ListSwitch. Without it a failure would print the raw bytes of the two pointers.
void PrintTo(const ListSwitch& change, std::ostream* out) { *out << change.name; }

class ActivityCenterListSwitchTest : public ActivityCenterModuleTest,
                                     public testing::WithParamInterface<ListSwitch> {};

TEST_P(ActivityCenterListSwitchTest, APageAskedBeforeTheSwitchAddsNoRow) {
  // Made before load(), so that it answers the first page already. It holds back the follow-up
  // page until the gate is released.
  HeldActivityPages backend;
  module->load();
  events->emitEvent(records::chat::kActiveChatsLoaded, Args());
  ASSERT_EVENTUALLY(ids() == QStringList{"old-page-1"});

  module->view().fetchActivityCenterNotifications();
  // The switch must come after the old request has reached the backend; without this wait the
  // request might start later and the test would prove nothing.
  ASSERT_EVENTUALLY(backend.held->load());
  GetParam().apply(module->view());
  ASSERT_EQ(ids(), QStringList{"new-page-1"});
  // Now the old page arrives, after the list has moved on. Waiting for all tasks to be answered
  // makes the next check meaningful: rows that were still to come would be in the list by then.
  backend.gate->release();
  ASSERT_TRUE(answerEveryTask(*pool));
  EXPECT_EQ(ids(), QStringList{"new-page-1"});
  EXPECT_TRUE(module->view().hasMoreToShow());
  // The late page must not leave its own cursor behind either, or the next request would continue
  // the old list.
  EXPECT_EQ(service->cursor(), "new-1") << "the next \"Load more\" reads on after the new first page";
}

// The name given becomes part of the test's name, so it must be unique and made of letters and
// digits. The two values cover the two setters that reset the list.
INSTANTIATE_TEST_SUITE_P(
    TabsAndReadFilters, ActivityCenterListSwitchTest,
    testing::Values(ListSwitch{"Mentions", [](View& view) { view.setActiveNotificationGroup(1); }},
                    ListSwitch{"Unread", [](View& view) { view.setActivityCenterReadType(2); }}),
    [](const testing::TestParamInfo<ListSwitch>& info) { return std::string(info.param.name); });

}  // namespace
