#include "platform/components/os_notification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QPointer>
#include <QVariantMap>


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

OsNotification::OsNotification(QObject* parent) : QObject(parent), m_bus(QStringLiteral("veltrixq-notifications")) {}

OsNotification::~OsNotification() = default;

QDBusConnection OsNotification::bus() { return m_bus.connection(); }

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

bool OsNotification::listening() {
  QDBusConnection bus = this->bus();
  // A service that the bus starts on demand is not running yet, so the call itself
  // finds out whether there is one (its error is logged where its reply is read).
  if (!bus.isConnected()) return false;
  if (!m_listening) {
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(onNotificationClosed(uint, uint)));
    m_listening = true;
  }
  return true;
}

void OsNotification::showNotification(const QString& title, const QString& message, const QString& identifier,
                                      const QString& group) {
  if (!listening()) {
    qCInfo(kNotificationLog).noquote() << "no session bus; notification of" << title.size() << "+"
                                       << message.size() << "characters not shown";
    return;
  }
  if (group.isEmpty()) return notify({title, message}, 0, identifier, group);
  Group& shown = m_groups[group];
  if (++shown.count == 1) shown.identifier = identifier;
  // The desktop's id of the notification to replace comes with the pending call's
  // reply; what comes before it waits, and only the latest is sent.
  if (shown.callPending) {
    shown.waiting = Content{title, message};
    return;
  }
  shown.callPending = true;
  notify({title, message}, shown.desktopId, shown.identifier, group);
}

int OsNotification::shownInGroup(const QString& group) const {
  const auto it = m_groups.constFind(group);
  return it == m_groups.cend() ? 0 : it->count;
}

void OsNotification::notify(const Content& content, uint replacesId, const QString& identifier,
                            const QString& group) {
  QDBusMessage notify = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  notify << kAppName << replacesId << QString() << content.title << content.message
         << QStringList{kDefaultAction, QStringLiteral("Open"), kOpenAction, QStringLiteral("Open")} << QVariantMap()
         << int(-1);
  // Asynchronous, so that a slow desktop never holds up the window.
  auto* watcher = new QDBusPendingCallWatcher(bus().asyncCall(notify), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, identifier, group](QDBusPendingCallWatcher* call) {
            QDBusPendingReply<uint> reply = *call;
            call->deleteLater();
            std::optional<uint> desktopId;
            if (reply.isError()) {
              qCWarning(kNotificationLog).noquote() << "desktop notification refused:" << reply.error().name();
            } else {
              desktopId = reply.value();
              m_shown.insert(*desktopId, identifier);
            }
            if (!group.isEmpty()) replied(group, identifier, desktopId);
          });
}

void OsNotification::replied(const QString& group, const QString& identifier, std::optional<uint> desktopId) {
  const auto it = m_groups.find(group);
  if (it == m_groups.end()) return;
  Group& shown = *it;
  shown.callPending = false;
  if (desktopId) {
    // A desktop that lost the notification to replace shows a new one under a new id.
    if (shown.desktopId != 0 && shown.desktopId != *desktopId) m_shown.remove(shown.desktopId);
    shown.desktopId = *desktopId;
  }
  if (shown.waiting) {
    const Content next = *shown.waiting;
    shown.waiting.reset();
    shown.callPending = true;
    notify(next, shown.desktopId, identifier, group);
    return;
  }
  // Refused with nothing on the desktop: the next one starts the group anew.
  if (shown.desktopId == 0) m_groups.erase(it);
}
void OsNotification::activate(const QString& identifier) { emit notificationClicked(identifier); }

void OsNotification::onActionInvoked(uint id, const QString& actionKey) {
  // Other programs' notifications carry ids this object never handed out.
  const auto it = m_shown.constFind(id);
  if (it == m_shown.cend() || (actionKey != kDefaultAction && actionKey != kOpenAction)) return;
  emit notificationClicked(it.value());
}

void OsNotification::onNotificationClosed(uint id, uint) {
  m_shown.remove(id);
  for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
    if (it->desktopId != id) continue;
    // A replacement under way when the desktop closed the notification comes up as a
    // new one; its reply names it.
    if (it->callPending)
      it->desktopId = 0;
    else
      m_groups.erase(it);
    return;
  }
}

}  // namespace veltrixq
