// Desktop notifications over a private session bus with a recording Notifications
// service, so that what the program sends and what a click brings back are seen on the
// wire.
#include "platform/components/os_notification.h"

#include <QSignalSpy>

#include "notifications_bus_fixture.h"

namespace {

using OsNotificationBusTest = notifications_test::NotificationsBusTest;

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
  QTest::qWait(50);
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
  QTest::qWait(50);
  sendSignal("ActionInvoked", {uint(999), QStringLiteral("default")});  // another program's
  sendSignal("ActionInvoked", {uint(101), QStringLiteral("snooze")});   // not one of ours
  sendSignal("NotificationClosed", {uint(101), uint(2)});
  sendSignal("ActionInvoked", {uint(101), QStringLiteral("default")});  // closed already
  EXPECT_FALSE(clicked.wait(300));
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

