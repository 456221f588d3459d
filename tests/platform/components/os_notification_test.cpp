// Desktop notifications over a private session bus: a dbus-daemon started by the test
// and a recording Notifications service on it, so that what the program sends and what
// a click brings back are seen on the wire.
#include "platform/components/os_notification.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

struct Shown {
  QString appName, summary, body;
  QStringList actions;
};

class RecordingNotifications : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
 public:
  QList<Shown> shown;

 public slots:
  uint Notify(const QString& appName, uint, const QString&, const QString& summary, const QString& body,
              const QStringList& actions, const QVariantMap&, int) {
    shown.append({appName, summary, body, actions});
    return uint(100 + shown.size());
  }
  QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
};

class OsNotificationBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_daemon.setProgram(QStringLiteral("dbus-daemon"));
    m_daemon.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    m_daemon.start();
    ASSERT_TRUE(m_daemon.waitForStarted(5000)) << "dbus-daemon (scripts/setup.sh installs it)";
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_daemon.canReadLine(); }, 5000));
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    m_previousAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    static int run = 0;
    m_serviceName = QStringLiteral("recorder-%1").arg(++run);
    QDBusConnection service = QDBusConnection::connectToBus(m_address, m_serviceName);
    ASSERT_TRUE(service.isConnected());
    ASSERT_TRUE(service.registerService(kInterface));
    ASSERT_TRUE(service.registerObject(kPath, &m_recorder, QDBusConnection::ExportAllSlots));
  }
  void TearDown() override {
    QDBusConnection::disconnectFromBus(m_serviceName);
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_previousAddress);
    m_daemon.kill();
    m_daemon.waitForFinished(5000);
  }

  void sendSignal(const QString& name, const QList<QVariant>& arguments) {
    QDBusMessage message = QDBusMessage::createSignal(kPath, kInterface, name);
    message.setArguments(arguments);
    QDBusConnection(m_serviceName).send(message);
  }

  QProcess m_daemon;
  QString m_address;
  QString m_serviceName;
  QByteArray m_previousAddress;
  RecordingNotifications m_recorder;
};

TEST_F(OsNotificationBusTest, SendsTheNotificationWithItsActionsAndReportsTheClick) {
  veltrixq::OsNotification notification;
  QSignalSpy clicked(&notification, &veltrixq::OsNotification::notificationClicked);
  notification.showNotification("Veltrix", "You have a new message", R"({"notificationType":1})");
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_recorder.shown.size() == 1; }, 5000));
  const Shown& shown = m_recorder.shown.front();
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
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_recorder.shown.size() == 1; }, 5000));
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

#include "os_notification_test.moc"
