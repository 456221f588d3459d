#include "platform/components/os_notification.h"

#include <QLoggingCategory>

namespace veltrixq {
namespace {
Q_LOGGING_CATEGORY(kNotificationLog, "veltrixq.osnotification")
}

OsNotification::OsNotification(QObject* parent) : QObject(parent) {}

void OsNotification::showBadge(int count) {
  if (count < 0) count = 0;
  if (count == m_badgeCount) return;
  m_badgeCount = count;
  qCDebug(kNotificationLog) << "badge" << count;
  emit badgeCountChanged();
}

void OsNotification::showNotification(const QString& title, const QString& message, const QString& identifier) {
  // No desktop notification service is wired in: the notification becomes a log line.
  qCInfo(kNotificationLog).noquote() << "notification:" << title << "-" << message << "id" << identifier.size()
                                     << "bytes";
}

void OsNotification::activate(const QString& identifier) { emit notificationClicked(identifier); }

}  // namespace veltrixq
