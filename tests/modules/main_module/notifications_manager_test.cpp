// The notifications manager on the fake backend's settings: which requests become a
// banner, a desktop notification or nothing, what a click on a desktop notification
// leads to, and the badge.
#include "modules/main_module/notifications_manager.h"
#include "modules/profile_section/io_interface.h"
#include "modules/profile_section/notifications/module.h"
#include "services/global/global_events.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"

#include <gtest/gtest.h>

#include <QQmlApplicationEngine>
#include <QStringList>
#include <QWindow>

#include "core/events/event_emitter.h"
#include "platform/backend/fake/fake_backend.h"
#include "platform/components/os_notification.h"
#include "platform/components/veltrixq.h"
#include "records/notifications/notification_details.h"
#include "services/settings/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/platform/components/notifications_bus_fixture.h"
#include "records/notifications/notification_events.h"

namespace {

using notifications::NotificationDetails;
using notifications::NotificationType;

// The defaults are the baseline, and a case names only what it changes: {.allow = false} keeps
// every other value. Designated initializers have to follow declaration order, so muteAll must
// stay before otherMessages for the cases that set both.
struct Settings {
  bool allow = true;
  const char* allMessages = "TurnOff";
  const char* oneToOne = "SendAlerts";
  const char* personalMentions = "SendAlerts";
  const char* contactRequests = "SendAlerts";
  // As the cases below expect, 2 leaves the desktop's title and text alone, 1 replaces the text,
  // and 0 replaces both.
  int preview = 2;
  bool sounds = true;
  bool muteAll = false;
  const char* otherMessages = "TurnOff";
};

// Scripts one JSON answer per setting: strings get quotes, so TurnOff is sent as "TurnOff" with
// the quotes included, while booleans and numbers go bare. Settings without a field here are fixed
// at SendAlerts. A test may call this again midway to change the settings under a living manager.
void scriptSettings(const Settings& s) {
  auto text = [](const char* value) { return std::string("\"") + value + "\""; };
  fake_backend::script("settings_notificationsGetAllowNotifications", s.allow ? "true" : "false");
  fake_backend::script("settings_notificationsGetAllMessages", text(s.allMessages));
  fake_backend::script("settings_notificationsGetOneToOneChats", text(s.oneToOne));
  fake_backend::script("settings_notificationsGetGroupChats", text("SendAlerts"));
  fake_backend::script("settings_notificationsGetPersonalMentions", text(s.personalMentions));
  fake_backend::script("settings_notificationsGetGlobalMentions", text("SendAlerts"));
  fake_backend::script("settings_notificationsGetContactRequests", text(s.contactRequests));
  fake_backend::script("settings_notificationsGetMessagePreview", std::to_string(s.preview));
  fake_backend::script("settings_notificationsGetSoundEnabled", s.sounds ? "true" : "false");
  fake_backend::script("settings_notificationsGetExMuteAllMessages", s.muteAll ? "true" : "false");
  fake_backend::script("settings_notificationsGetExPersonalMentions", text("SendAlerts"));
  fake_backend::script("settings_notificationsGetExGlobalMentions", text("SendAlerts"));
  fake_backend::script("settings_notificationsGetExOtherMessages", text(s.otherMessages));
}

// Turns every watched event into one line of text in m_seen, in the order of emission, so a test
// compares a whole sequence at once and an unexpected extra event fails it.
class NotificationsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scripted answers are held outside the fixture, so they are cleared before each test.
    fake_backend::reset();
    m_events = std::make_shared<EventEmitter>();
    for (const char* name : {"displayAppNotification", "displayWindowsOsNotification", "playNotificationSound",
                             "closePopupsRequested", "makeSectionChatActive", "osNotificationClicked"}) {
      // The name is captured by value; it points to a string literal and stays valid after the
      // loop has ended.
      m_events->on(name, [this, name](const Args& args) {
        QString line = name;
        // One handler serves all the events, so the payload's type is found by casting. A match
        // adds its fields, as in "displayAppNotification Ada/hello"; a payload of none of these
        // types leaves the bare event name.
        if (auto* n = dynamic_cast<const notifications::NotificationArgs*>(&args))
          line += " " + n->title + "/" + n->message;
        if (auto* a = dynamic_cast<const notifications::ActiveSectionChatArgs*>(&args))
          line += " " + a->sectionId + "/" + a->chatId + "/" + a->messageId;
        // The type is written as its number, so a click of type 2 in section s reads
        // "osNotificationClicked 2/s".
        if (auto* c = dynamic_cast<const notifications::ClickedNotificationArgs*>(&args))
          line += " " + QString::number(int(c->details.notificationType)) + "/" + c->details.sectionId;
        m_seen << line;
      });
    }
  }

  // A fresh manager for each case: the settings service caches exemptions per id.
  main_module::NotificationsManager& manager(bool active) {
    // The assignment destroys the previous manager, so a reference returned by an earlier call
    // must not be used after this one.
    m_manager = std::make_unique<main_module::NotificationsManager>(
        m_events, std::make_shared<settings::Service>(m_events));
    // The manager learns the window's state through this callback, which lets a case choose active
    // or inactive without a real window.
    m_manager->setWindowActive([active] { return active; });
    return *m_manager;
  }

  std::shared_ptr<EventEmitter> m_events;
  std::unique_ptr<main_module::NotificationsManager> m_manager;
  QStringList m_seen;
};

// Raises a message with fixed texts and ids, so that cases differ only in type and flags. The type
// travels as a plain number, which lets a case pass a value outside the enumeration, such as 22.
void message(main_module::NotificationsManager& m, NotificationType type, bool community, bool oneToOne,
             bool sectionActive = false, bool chatActive = false) {
  m.onShowMessageNotification("Ada", "hello", "0xsection", community, sectionActive, "0xchat", chatActive, "0xmsg",
                              qlonglong(type), oneToOne, false);
}

// Each case is a full run: its own settings, its own manager, one request, and the exact list of
// events that must follow. An empty list means that nothing at all was emitted.
TEST_F(NotificationsManagerTest, TheSettingsOfTheMomentDecideWhatIsShown) {
  const QString banner = "displayAppNotification Ada/hello";
  const QString os = "displayWindowsOsNotification Ada/hello";
  const QString sound = "playNotificationSound";
  struct Case {
    const char* name;
    Settings settings;
    bool active;
    std::function<void(main_module::NotificationsManager&)> raise;
    QStringList expected;
  };
  // Many cases come in pairs that differ in one input. A contact request gives a desktop
  // notification with sound while the window is inactive, and only a banner while it is active. A
  // message in the open chat is silent only if the window is active too. DeliverQuietly keeps the
  // banner but drops the desktop notification. A one-to-one message with a personal mention falls
  // under two settings: with oneToOne at TurnOff and personalMentions at SendAlerts, it is still
  // shown.
  const std::vector<Case> cases{
      {"notifications not allowed", {.allow = false}, false,
       [](auto& m) { m.onShowNewContactRequestNotification("Ada", "hello", "0xs"); }, {}},
      {"contact request, window inactive", {}, false,
       [](auto& m) { m.onShowNewContactRequestNotification("Ada", "hello", "0xs"); }, {os, sound}},
      {"contact request turned off", {.contactRequests = "TurnOff"}, false,
       [](auto& m) { m.onShowNewContactRequestNotification("Ada", "hello", "0xs"); }, {}},
      {"contact request, window active", {}, true,
       [](auto& m) { m.onShowNewContactRequestNotification("Ada", "hello", "0xs"); }, {banner}},
      {"message in the open chat of the active window", {.allMessages = "SendAlerts"}, true,
       [](auto& m) { message(m, NotificationType::NewMessage, false, true, true, true); }, {}},
      {"message in the open chat, window inactive", {.allMessages = "SendAlerts"}, false,
       [](auto& m) { message(m, NotificationType::NewMessage, false, true, true, true); }, {os, sound}},
      {"community muted", {.muteAll = true, .otherMessages = "SendAlerts"}, false,
       [](auto& m) { message(m, NotificationType::NewMessage, true, false); }, {}},
      {"community quiet, inactive", {.otherMessages = "DeliverQuietly"}, false,
       [](auto& m) { message(m, NotificationType::NewMessage, true, false); }, {}},
      {"community quiet, active", {.otherMessages = "DeliverQuietly"}, true,
       [](auto& m) { message(m, NotificationType::NewMessage, true, false); }, {banner}},
      {"personal mention one-to-one, the stronger setting", {.oneToOne = "TurnOff"}, false,
       [](auto& m) { message(m, NotificationType::NewMessageWithPersonalMention, false, true); }, {os, sound}},
      {"one-to-one chat muted", {.muteAll = true}, false,
       [](auto& m) { message(m, NotificationType::NewMessage, false, true); }, {}},
      {"plain message elsewhere with all messages off", {}, false,
       [](auto& m) { message(m, NotificationType::NewMessage, false, false); }, {}},
      {"kind out of range", {.allMessages = "SendAlerts"}, false,
       [](auto& m) { message(m, NotificationType(22), false, true); }, {}},
      {"test notification, active, no sound", {.sounds = false}, true,
       [](auto& m) { m.onShowTestNotification("Ada", "hello"); }, {banner, os}},
      {"preview 0 changes only the desktop's text", {.preview = 0}, true,
       [](auto& m) { m.onShowTestNotification("Ada", "hello"); },
       {banner, "displayWindowsOsNotification Veltrix/You have a new message", sound}},
      {"preview 1", {.preview = 1}, false, [](auto& m) { m.onShowTestNotification("Ada", "hello"); },
       {"displayWindowsOsNotification Ada/You have a new message", sound}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Scripted before the manager and its settings service exist, so whatever they read, at
    // construction or later, belongs to this case.
    scriptSettings(c.settings);
    // The list belongs to the fixture and would otherwise still hold the previous case's events.
    m_seen.clear();
    c.raise(manager(c.active));
    EXPECT_EQ(m_seen, c.expected);
  }
}

TEST_F(NotificationsManagerTest, ADesktopNotificationCarriesItsIdentifierToTheDesktopObject) {
  scriptSettings({.allMessages = "SendAlerts"});
  main_module::NotificationsManager& m = manager(false);
  auto* os = new veltrixq::OsNotification;
  m.setOsNotification(os);
  message(m, NotificationType::NewMessageWithGlobalMention, true, false);
  // Built by hand from the constants that message() passes. The fields left unset keep their
  // defaults, which appear as false in the text below.
  NotificationDetails expected;
  expected.notificationType = NotificationType::NewMessageWithGlobalMention;
  expected.sectionId = "0xsection";
  expected.isCommunitySection = true;
  expected.chatId = "0xchat";
  expected.messageId = "0xmsg";
  const QString identifier = notifications::toIdentifier(expected);
  // The identifier is the only thing that comes back with a click, so its exact text is pinned,
  // including key order and the number 10 for the type. The adjacent literals join into one JSON
  // object.
  EXPECT_EQ(identifier.toStdString(),
            R"({"notificationType":10,"sectionId":"0xsection","isCommunitySection":true,"sectionActive":false,)"
            R"("chatId":"0xchat","chatActive":false,"isOneToOne":false,"isGroupChat":false,"messageId":"0xmsg"})");
  // The click that the desktop reports for it leads to the message.
  m_seen.clear();
  // Called directly, without a desktop in between. Popups are closed before the chat is made
  // active, and the expected list fixes that order.
  m.onOSNotificationClicked(identifier);
  EXPECT_EQ(m_seen, (QStringList{"closePopupsRequested", "makeSectionChatActive 0xsection/0xchat/0xmsg"}));
}

// One manager serves all the cases, since only the identifier changes between them. A refused
// identifier must leave no trace, not even the request to close popups.
TEST_F(NotificationsManagerTest, AClickLeadsToItsPlaceOrNowhere) {
  main_module::NotificationsManager& m = manager(true);
  struct Case {
    const char* identifier;
    QStringList expected;
  };
  // A missing messageId refuses an otherwise complete identifier, and so does type 30, which is
  // out of range. A value of the wrong kind does not: sectionActive given as the string "yes" is
  // accepted. That last case has type 2 and an empty chatId, and ends in osNotificationClicked
  // instead of a switch to a chat.
  const std::vector<Case> cases{
      {"{}", {}},
      {"not json", {}},
      {R"({"notificationType":1,"sectionId":"","isCommunitySection":false,"sectionActive":false,"chatId":"",)"
       R"("chatActive":false,"isOneToOne":false,"isGroupChat":false,"messageId":""})",
       {}},
      {R"({"notificationType":8,"sectionId":"s","isCommunitySection":false,"sectionActive":false,"chatId":"c",)"
       R"("chatActive":false,"isOneToOne":true,"isGroupChat":false})",  // no messageId
       {}},
      {R"({"notificationType":30,"sectionId":"s","isCommunitySection":false,"sectionActive":false,"chatId":"c",)"
       R"("chatActive":false,"isOneToOne":true,"isGroupChat":false,"messageId":""})",
       {}},
      {R"({"notificationType":2,"sectionId":"s","isCommunitySection":false,"sectionActive":"yes","chatId":"",)"
       R"("chatActive":false,"isOneToOne":false,"isGroupChat":false,"messageId":""})",
       {"closePopupsRequested", "osNotificationClicked 2/s"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.identifier);
    m_seen.clear();
    m.onOSNotificationClicked(QString::fromUtf8(c.identifier));
    EXPECT_EQ(m_seen, c.expected);
  }
}

TEST_F(NotificationsManagerTest, TheBadgeTakesCountsThatFitAndRefusesOthers) {
  main_module::NotificationsManager& m = manager(true);
  auto* os = new veltrixq::OsNotification;
  m.setOsNotification(os);
  m.onNotificationsCountChanged(3);
  EXPECT_EQ(os->badgeCount(), 3);
  // This is 2147483648, one more than a signed 32-bit integer holds. Widening before the shift
  // keeps the value positive. The badge must stay at 3 and not take a truncated count.
  m.onNotificationsCountChanged(qlonglong(1) << 31);
  EXPECT_EQ(os->badgeCount(), 3);
  // Zero is a valid count and resets the badge, unlike the refused value before it.
  m.onNotificationsCountChanged(0);
  EXPECT_EQ(os->badgeCount(), 0);
}

// The whole road on a private session bus: the manager's desktop notification reaches
// the Notifications service, and the desktop's click comes back to the manager.
class NotificationRoadTest : public notifications_test::NotificationsBusTest {
 protected:
  void SetUp() override {
    // The base comes first, so that the private bus is in place before the desktop object is
    // created below.
    NotificationsBusTest::SetUp();
    fake_backend::reset();
    m_events = std::make_shared<EventEmitter>();
    // Only navigation is recorded here; what reaches the desktop is read from m_recorder instead.
    m_events->on(notifications::kMakeSectionChatActive, [this](const Args& args) {
      const auto& a = argsAs<notifications::ActiveSectionChatArgs>(args);
      m_navigations << a.sectionId + "/" + a.chatId + "/" + a.messageId;
    });
    m_manager = std::make_unique<main_module::NotificationsManager>(
        m_events, std::make_shared<settings::Service>(m_events));
    // With the window always inactive, a message or contact request goes to the desktop and not to
    // a banner.
    m_manager->setWindowActive([] { return false; });
    QObject* os = veltrixq_osnotification_create();
    m_manager->setOsNotification(os);
    // The desktop object is known here only as a QObject, so the connection is made by signature
    // text, which is checked at run time: a renamed signal or slot would still compile. The queued
    // call runs from the event loop, which is why the tests wait after a click.
    QObject::connect(os, SIGNAL(notificationClicked(QString)), m_manager.get(),
                     SLOT(onOSNotificationClicked(QString)), Qt::QueuedConnection);
  }
  void TearDown() override {
    // The manager goes while the bus that its notifications travel on still exists.
    m_manager.reset();
    NotificationsBusTest::TearDown();
  }

  std::shared_ptr<EventEmitter> m_events;
  std::unique_ptr<main_module::NotificationsManager> m_manager;
  QStringList m_navigations;
};

TEST_F(NotificationRoadTest, ATestNotificationWithoutPreviewReachesTheDesktop) {
  scriptSettings({.preview = 0});
  m_manager->onShowTestNotification("Test notification", "Hello");
  // An assertion that stops the test, because the next lines index the first recorded
  // notification.
  ASSERT_TRUE(waitForShown(1));
  EXPECT_EQ(m_recorder.shown[0].summary, "Veltrix");
  EXPECT_EQ(m_recorder.shown[0].body, "You have a new message");

  // The same manager stays in use, so this also shows that a changed setting takes effect without
  // a new one.
  scriptSettings({.allow = false});
  m_manager->onShowTestNotification("Test notification", "Hello");
  // Notifications reach the desktop in the order they are shown: once the next
  // allowed one has come, the refused one would have come before it.
  scriptSettings({});
  m_manager->onShowTestNotification("Test notification", "Allowed again");
  // Waiting for at least two and then requiring exactly two makes a refused notification that
  // slipped through fail here.
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_recorder.shown.size() >= 2; }, 5000));
  ASSERT_EQ(m_recorder.shown.size(), 2);
  EXPECT_EQ(m_recorder.shown[1].body, "Allowed again");
}

TEST_F(NotificationRoadTest, ADesktopClickOnAMessageOpensItsChat) {
  scriptSettings({.allMessages = "SendAlerts"});
  message(*m_manager, NotificationType::NewMessage, false, true);
  ASSERT_TRUE(waitForShown(1));
  EXPECT_EQ(m_recorder.shown[0].summary, "Ada");
  EXPECT_EQ(m_recorder.shown[0].body, "hello");
  ASSERT_TRUE(repliesTaken(m_manager->osNotification()));  // the reply with the id travels back first
  // 101 is the id of the first notification on this bus, and "default" is the action key the
  // desktop sends when the notification itself is clicked.
  sendSignal("ActionInvoked", {uint(101), QStringLiteral("default")});
  EXPECT_TRUE(QTest::qWaitFor([&] { return !m_navigations.isEmpty(); }, 5000));
  EXPECT_EQ(m_navigations, QStringList{"0xsection/0xchat/0xmsg"});
}

// A burst of one chat's messages is one desktop notification that says how many came and
// shows the latest, as the window's banners do; another chat's message has its own. A
// click on the burst leads to its first message, where reading it begins. The event for
// the window carries each notification's own title: only the desktop counts the burst.
TEST_F(NotificationRoadTest, ABurstOfAChatIsOneDesktopNotification) {
  scriptSettings({.allMessages = "SendAlerts"});
  QStringList announced;
  m_events->on(notifications::kDisplayWindowsOsNotification, [&](const Args& args) {
    const auto& shown = argsAs<notifications::NotificationArgs>(args);
    announced << shown.title + " | " + shown.message;
  });
  // Every message is one-to-one in the same section, so only the chat decides which burst it
  // joins.
  const auto say = [&](const QString& chat, const QString& title, const QString& text, const QString& id) {
    m_manager->onShowMessageNotification(title, text, "0xsection", false, false, chat, false, id,
                                         qlonglong(NotificationType::NewMessage), true, false);
  };
  say("0xnova", "Nova", "first", "0xm1");
  ASSERT_TRUE(waitForShown(1));
  // Replacing a notification needs the id from the service's reply, so the first reply has to be
  // read before the second message is raised.
  ASSERT_TRUE(repliesTaken(m_manager->osNotification()));
  say("0xnova", "Nova", "second", "0xm2");
  say("0xnova", "Nova", "third", "0xm3");
  say("0xada", "Ada", "elsewhere", "0xm4");
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_recorder.shown.size() >= 3; }, 5000));
  // The wait before this covers three notifications while four are expected below; the last one,
  // Nova's third message, is due by the time the replies have been taken.
  ASSERT_TRUE(repliesTaken(m_manager->osNotification()));
  QStringList seen;
  for (const notifications_test::Shown& shown : m_recorder.shown)
    seen << QStringLiteral("%1 | %2 | replaces %3 | %4").arg(shown.summary, shown.body).arg(shown.replacesId).arg(shown.id);
  // "replaces 0" marks a new notification, and 101 repeated as both values marks an update in
  // place. Ada's message gets its own id, 102, and comes before Nova's third although it was
  // raised after it.
  EXPECT_EQ(seen, (QStringList{"Nova | first | replaces 0 | 101", "Nova: 2 new messages | second | replaces 101 | 101",
                               "Ada | elsewhere | replaces 0 | 102", "Nova: 3 new messages | third | replaces 101 | 101"}));
  // The window's events keep the order in which the messages were raised, and their titles carry
  // no count.
  EXPECT_EQ(announced.join(", ").toStdString(), "Nova | first, Nova | second, Nova | third, Ada | elsewhere");
  // All three of Nova's messages share id 101, so one click stands for the burst and must lead to
  // 0xm1, not to the latest message.
  sendSignal("ActionInvoked", {uint(101), QStringLiteral("default")});
  EXPECT_TRUE(QTest::qWaitFor([&] { return !m_navigations.isEmpty(); }, 5000));
  EXPECT_EQ(m_navigations, QStringList{"0xsection/0xnova/0xm1"});
}

// The Settings page's test notification takes the road every notification takes:
// the global events, the manager and the desktop; its click brings the hidden main
// window forward, is logged and leads nowhere else.
TEST_F(NotificationRoadTest, TheSettingsTestNotificationReachesTheDesktop) {
  scriptSettings({.preview = 0});
  // Created before the click so that the log line checked below is captured.
  ConsoleCapture console;
  // The manager looks for the main window among the engine's roots, where the program loads it.
  global::getEngine().loadData("import QtQuick\nWindow { objectName: \"mainWindow\"; visible: false }");
  ASSERT_FALSE(global::getEngine().rootObjects().isEmpty());
  // The engine owns this window, so the pointer must not be used once the engine is destroyed at
  // the end.
  auto* window = qobject_cast<QWindow*>(global::getEngine().rootObjects().constLast());
  ASSERT_TRUE(window && !window->isVisible());

  // Connected before the page sends its notification. As the call is queued, the manager acts only
  // when waitForShown runs the event loop.
  QObject::connect(global::getGlobalEvents(), &global::GlobalEvents::showTestNotification, m_manager.get(),
                   &main_module::NotificationsManager::onShowTestNotification, Qt::QueuedConnection);
  profile_section::AccessInterface section;
  // The page keeps to its own notification road here, so its other collaborators can be null. The
  // section is declared first and therefore outlives the page.
  profile_section::notifications::Module settingsPage(section, nullptr, nullptr, nullptr, nullptr, nullptr);
  settingsPage.view()->sendTestNotification("Test notification", "This is how Veltrix notifies you");
  ASSERT_TRUE(waitForShown(1));
  EXPECT_EQ(m_recorder.shown[0].summary, "Veltrix");
  EXPECT_EQ(m_recorder.shown[0].body, "You have a new message");
  ASSERT_TRUE(repliesTaken(m_manager->osNotification()));
  sendSignal("ActionInvoked", {uint(101), QStringLiteral("default")});
  // The window was asserted hidden above, so becoming visible is an effect of the click.
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }, 5000));
  EXPECT_NE(console.text().find("Test notification was clicked"), std::string::npos) << console.text();
  EXPECT_TRUE(m_navigations.isEmpty());
  // The fixture's TearDown covers neither the engine nor the global events, so this test removes
  // what it brought into being.
  global::destroyEngine();
  global::destroyGlobalEvents();
}

}  // namespace
