// Desktop notifications over a private session bus with a recording Notifications
// service, so that what the program sends and what a click brings back are seen on the
// wire.
#include "platform/components/os_notification.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QSignalSpy>

#include "notifications_bus_fixture.h"

namespace {

using OsNotificationBusTest = notifications_test::NotificationsBusTest;

// What a desktop's launcher hears: the badge updates sent on the session bus.
class LauncherListener : public QObject {
  Q_OBJECT
 public:
  QList<QVariantMap> updates;
 public slots:
  void update(const QDBusMessage& message) {
    if (message.arguments().value(0).toString() == QLatin1String("application://veltrix.desktop"))
      updates.append(qdbus_cast<QVariantMap>(message.arguments().value(1)));
  }
};

TEST_F(OsNotificationBusTest, SendsTheNotificationWithItsActionsAndReportsTheClick) {
  veltrixq::OsNotification notification;
  QSignalSpy clicked(&notification, &veltrixq::OsNotification::notificationClicked);
  notification.showNotification("Veltrix", "You have a new message", R"({"notificationType":1})");
  ASSERT_TRUE(waitForShown(1));
  const notifications_test::Shown& shown = m_recorder.shown.front();
  EXPECT_EQ(shown.appName, "Veltrix");
  EXPECT_EQ(shown.summary, "Veltrix");
  EXPECT_EQ(shown.body, "You have a new message");
  EXPECT_EQ(shown.actions, (QStringList{"default", "Open", "open", "Open"}));

  // The reply with the notification's id travels back before a click can name it.
  ASSERT_TRUE(repliesTaken(&notification));
  sendSignal("ActionInvoked", {uint(101), QStringLiteral("default")});
  ASSERT_TRUE(clicked.wait(5000));
  EXPECT_EQ(clicked.takeFirst().at(0).toString(), R"({"notificationType":1})");

  sendSignal("ActionInvoked", {uint(101), QStringLiteral("open")});
  ASSERT_TRUE(clicked.wait(5000));
  EXPECT_EQ(clicked.takeFirst().at(0).toString(), R"({"notificationType":1})");
}

TEST_F(OsNotificationBusTest, IgnoresOtherNotificationsAndClosedOnes) {
  veltrixq::OsNotification notification;
  QSignalSpy clicked(&notification, &veltrixq::OsNotification::notificationClicked);
  notification.showNotification("t", "m", "first");
  ASSERT_TRUE(waitForShown(1));
  ASSERT_TRUE(repliesTaken(&notification));
  sendSignal("ActionInvoked", {uint(999), QStringLiteral("default")});  // another program's
  sendSignal("ActionInvoked", {uint(101), QStringLiteral("snooze")});   // not one of ours
  sendSignal("NotificationClosed", {uint(101), uint(2)});
  sendSignal("ActionInvoked", {uint(101), QStringLiteral("default")});  // closed already
  // The desktop's signals arrive in the order it sent them: once a click on a second
  // notification is reported, every signal above has been taken, and none was a click.
  notification.showNotification("t", "m", "second");
  ASSERT_TRUE(waitForShown(2));
  ASSERT_TRUE(repliesTaken(&notification));
  sendSignal("ActionInvoked", {uint(102), QStringLiteral("default")});
  ASSERT_TRUE(clicked.wait(5000));
  ASSERT_EQ(clicked.size(), 1);
  EXPECT_EQ(clicked.takeFirst().at(0).toString(), "second");
}

// A burst of one chat is one notification on the desktop: what comes while the desktop
// has not answered waits, and only the latest of it replaces the first; once the desktop
// has named the notification, each next one replaces it there. Another group and an
// ungrouped notification stand apart, and a click brings back the burst's first.
TEST_F(OsNotificationBusTest, ABurstOfAGroupReplacesItsOneNotification) {
  veltrixq::OsNotification notification;
  QSignalSpy clicked(&notification, &veltrixq::OsNotification::notificationClicked);
  EXPECT_EQ(notification.shownInGroup("s/nova"), 0);
  notification.showNotification("Nova", "one", "nova-1", "s/nova");
  notification.showNotification("Nova: 2 new messages", "two", "nova-2", "s/nova");
  notification.showNotification("Nova: 3 new messages", "three", "nova-3", "s/nova");
  notification.showNotification("Ada", "hi", "ada-1", "s/ada");
  notification.showNotification("Veltrix", "test", "test-1");
  EXPECT_EQ(notification.shownInGroup("s/nova"), 3);
  EXPECT_EQ(notification.shownInGroup("s/ada"), 1);
  ASSERT_TRUE(waitForShown(4));
  ASSERT_TRUE(repliesTaken(&notification));
  ASSERT_EQ(m_recorder.shown.size(), 4);
  struct Expected {
    const char* summary;
    const char* body;
    uint replacesId;
    uint id;
  };
  const Expected expected[] = {
      {"Nova", "one", 0, 101},
      {"Ada", "hi", 0, 102},
      {"Veltrix", "test", 0, 103},
      {"Nova: 3 new messages", "three", 101, 101},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m_recorder.shown[i].summary, expected[i].summary);
    EXPECT_EQ(m_recorder.shown[i].body, expected[i].body);
    EXPECT_EQ(m_recorder.shown[i].replacesId, expected[i].replacesId);
    EXPECT_EQ(m_recorder.shown[i].id, expected[i].id);
  }

  notification.showNotification("Nova: 4 new messages", "four", "nova-4", "s/nova");
  ASSERT_TRUE(waitForShown(5));
  EXPECT_EQ(m_recorder.shown[4].body, "four");
  EXPECT_EQ(m_recorder.shown[4].replacesId, 101u);
  ASSERT_TRUE(repliesTaken(&notification));
  sendSignal("ActionInvoked", {uint(101), QStringLiteral("default")});
  ASSERT_TRUE(clicked.wait(5000));
  EXPECT_EQ(clicked.takeFirst().at(0).toString(), "nova-1");
}

// Once the desktop has closed a group's notification, the group's next one is new: it
// replaces nothing, counts from one, and a click on it brings back its own identifier.
TEST_F(OsNotificationBusTest, AfterItClosedAGroupStartsANewNotification) {
  veltrixq::OsNotification notification;
  QSignalSpy clicked(&notification, &veltrixq::OsNotification::notificationClicked);
  notification.showNotification("Nova", "one", "nova-1", "s/nova");
  notification.showNotification("Nova: 2 new messages", "two", "nova-2", "s/nova");
  ASSERT_TRUE(waitForShown(2));
  ASSERT_TRUE(repliesTaken(&notification));
  closeNotification(101);
  ASSERT_TRUE(QTest::qWaitFor([&] { return notification.shownInGroup("s/nova") == 0; }, 5000));
  notification.showNotification("Nova", "three", "nova-3", "s/nova");
  EXPECT_EQ(notification.shownInGroup("s/nova"), 1);
  ASSERT_TRUE(waitForShown(3));
  EXPECT_EQ(m_recorder.shown[2].replacesId, 0u);
  EXPECT_EQ(m_recorder.shown[2].id, 102u);
  ASSERT_TRUE(repliesTaken(&notification));
  sendSignal("ActionInvoked", {uint(102), QStringLiteral("default")});
  ASSERT_TRUE(clicked.wait(5000));
  EXPECT_EQ(clicked.takeFirst().at(0).toString(), "nova-3");
}

TEST_F(OsNotificationBusTest, TheBadgeReachesTheLauncherOnlyWhenItChanges) {
  LauncherListener launcher;
  ASSERT_TRUE(QDBusConnection(m_serviceName)
                  .connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                           QStringLiteral("Update"), &launcher, SLOT(update(QDBusMessage))));
  veltrixq::OsNotification notification;
  QSignalSpy changed(&notification, &veltrixq::OsNotification::badgeCountChanged);
  notification.showBadge(3);
  notification.showBadge(3);  // no change: nothing sent
  notification.showBadge(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return launcher.updates.size() >= 2; }, 5000));
  // The updates arrive in the order they were sent: once a third, different one has
  // come, the unchanged 3 would have come before it.
  notification.showBadge(5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return launcher.updates.size() >= 3; }, 5000));
  ASSERT_EQ(launcher.updates.size(), 3);
  EXPECT_EQ(launcher.updates[2].value("count").toLongLong(), 5);
  EXPECT_EQ(launcher.updates[0].value("count").toLongLong(), 3);
  EXPECT_TRUE(launcher.updates[0].value("count-visible").toBool());
  EXPECT_EQ(launcher.updates[1].value("count").toLongLong(), 0);
  EXPECT_FALSE(launcher.updates[1].value("count-visible").toBool());
  EXPECT_EQ(changed.count(), 3);
  EXPECT_EQ(notification.badgeCount(), 5);
}

TEST(OsNotificationNoBusTest, WithoutASessionBusANotificationIsOnlyLogged) {
  const QByteArray previous = qgetenv("DBUS_SESSION_BUS_ADDRESS");
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/veltrix-test-bus");
  {
    veltrixq::OsNotification notification;
    QSignalSpy clicked(&notification, &veltrixq::OsNotification::notificationClicked);
    notification.showNotification("t", "m", "id");
    notification.showBadge(2);
    EXPECT_EQ(notification.badgeCount(), 2);
    EXPECT_FALSE(clicked.wait(50));
  }
  qputenv("DBUS_SESSION_BUS_ADDRESS", previous);
}

}  // namespace

#include "os_notification_test.moc"
