#include "platform/components/os_notification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QPointer>
#include <QVariantMap>

#include <atomic>

namespace veltrixq {
namespace {
Q_LOGGING_CATEGORY(kNotificationLog, "veltrixq.osnotification")

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kAppName = QStringLiteral("Veltrix");
const QString kDefaultAction = QStringLiteral("default");
const QString kOpenAction = QStringLiteral("open");
}  // namespace

OsNotification::OsNotification(QObject* parent) : QObject(parent) {}

OsNotification::~OsNotification() {
  if (!m_busName.isEmpty()) QDBusConnection::disconnectFromBus(m_busName);
}

// A connection of this object's own, opened on first need: the session bus of the
// moment, not one some other part of the process opened earlier.
QDBusConnection OsNotification::bus() {
  if (m_busName.isEmpty()) {
    // Qt keeps a closed connection under its name for a while: every object gets a
    // name never used before.
    static std::atomic<int> counter{0};
    m_busName = QStringLiteral("veltrixq-notifications-%1").arg(++counter);
    // The bus library remembers the first session address it read; the address of the
    // moment is taken from the environment here, the library's default without one.
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty())
      QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_busName);
    else
      QDBusConnection::connectToBus(address, m_busName);
  }
  return QDBusConnection(m_busName);
}

void OsNotification::showBadge(int count) {
  if (count < 0) count = 0;
  if (count == m_badgeCount) return;
  m_badgeCount = count;
  qCDebug(kNotificationLog) << "badge" << count;
  QDBusConnection bus = this->bus();
  if (bus.isConnected()) {
    QDBusMessage update = QDBusMessage::createSignal(QStringLiteral("/com/veltrix/launcher"),
                                                     QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                     QStringLiteral("Update"));
    update << QStringLiteral("application://veltrix.desktop")
           << QVariantMap{{QStringLiteral("count"), qint64(count)}, {QStringLiteral("count-visible"), count > 0}};
    bus.send(update);
  }
  emit badgeCountChanged();
}

void OsNotification::showNotification(const QString& title, const QString& message, const QString& identifier) {
  QDBusConnection bus = this->bus();
  // A service that the bus starts on demand is not running yet, so the call itself
  // finds out whether there is one (its error is logged below).
  if (!bus.isConnected()) {
    qCInfo(kNotificationLog).noquote() << "no session bus; notification of" << title.size() << "+"
                                       << message.size() << "characters not shown";
    return;
  }
  if (!m_listening) {
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(onNotificationClosed(uint, uint)));
    m_listening = true;
  }
  QDBusMessage notify = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  notify << kAppName << uint(0) << QString() << title << message
         << QStringList{kDefaultAction, QStringLiteral("Open"), kOpenAction, QStringLiteral("Open")} << QVariantMap()
         << int(-1);
  // Asynchronous, so that a slow desktop never holds up the window.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(notify), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, identifier](QDBusPendingCallWatcher* call) {
            QDBusPendingReply<uint> reply = *call;
            call->deleteLater();
            if (reply.isError()) {
              qCWarning(kNotificationLog).noquote() << "desktop notification refused:" << reply.error().name();
              return;
            }
            m_shown.insert(reply.value(), identifier);
          });
}

void OsNotification::activate(const QString& identifier) { emit notificationClicked(identifier); }

void OsNotification::onActionInvoked(uint id, const QString& actionKey) {
  // Other programs' notifications carry ids this object never handed out.
  const auto it = m_shown.constFind(id);
  if (it == m_shown.cend() || (actionKey != kDefaultAction && actionKey != kOpenAction)) return;
  emit notificationClicked(it.value());
}

void OsNotification::onNotificationClosed(uint id, uint) { m_shown.remove(id); }

}  // namespace veltrixq
