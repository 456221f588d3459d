// A private session bus for desktop notification tests: a dbus-daemon started by the
// test (bounded waits) and a recording Notifications service on it, which answers
// Notify with ids from 101 (a replacement of a notification still shown keeps its id, as
// a desktop does) and can send the signals a desktop sends.
#pragma once

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <QTest>

namespace notifications_test {

inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
inline const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

struct Shown {
  QString appName, summary, body;
  QStringList actions;
  uint replacesId = 0;
  uint id = 0;  // the id the desktop answered
};

// Answers the two calls the program makes and records every notification.
class RecordingNotifications : public QDBusVirtualObject {
 public:
  QList<Shown> shown;
  // The ids of the notifications on the desktop.
  QSet<uint> open;
  uint issued = 100;

  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() != kInterface) return false;
    if (message.member() == QLatin1String("Notify")) {
      const QList<QVariant> a = message.arguments();
      const uint replacesId = a.value(1).toUInt();
      const uint id = open.contains(replacesId) ? replacesId : ++issued;
      open.insert(id);
      shown.append({a.value(0).toString(), a.value(3).toString(), a.value(4).toString(), a.value(5).toStringList(),
                    replacesId, id});
      return connection.send(message.createReply(QVariant::fromValue(id)));
    }
    if (message.member() == QLatin1String("GetCapabilities"))
      return connection.send(message.createReply(QStringList{QStringLiteral("actions"), QStringLiteral("body")}));
    return false;
  }
};

class NotificationsBusTest : public ::testing::Test {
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
    ASSERT_TRUE(service.registerVirtualObject(kPath, &m_recorder));
  }
  void TearDown() override {
    QDBusConnection::disconnectFromBus(m_serviceName);
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_previousAddress);
    m_daemon.kill();
    m_daemon.waitForFinished(5000);
  }

  // What the desktop sends: ActionInvoked(id, key), NotificationClosed(id, reason).
  void sendSignal(const QString& name, const QList<QVariant>& arguments) {
    QDBusMessage message = QDBusMessage::createSignal(kPath, kInterface, name);
    message.setArguments(arguments);
    QDBusConnection(m_serviceName).send(message);
  }
  // The desktop closes a notification (reason 2: dismissed by the user).
  void closeNotification(uint id) {
    m_recorder.open.remove(id);
    sendSignal(QStringLiteral("NotificationClosed"), {id, uint(2)});
  }
  bool waitForShown(int count) {
    return QTest::qWaitFor([&] { return m_recorder.shown.size() == count; }, 5000);
  }
  // Waits until the notification object has read the desktop's reply to each of its
  // Notify calls: the reply carries the id that a later click names. Each call's
  // watcher goes once its reply is read.
  static bool repliesTaken(QObject* notification) {
    return QTest::qWaitFor([&] { return notification->findChildren<QDBusPendingCallWatcher*>().isEmpty(); }, 5000);
  }

  QProcess m_daemon;
  QString m_address;
  QString m_serviceName;
  QByteArray m_previousAddress;
  RecordingNotifications m_recorder;
};

}  // namespace notifications_test
