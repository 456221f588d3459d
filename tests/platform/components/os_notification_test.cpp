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
