// The OS notification object: shows desktop notifications through the session's
// Notifications service (freedesktop D-Bus interface) and the launcher badge count.
// A notification carries a default action (a click on it) and an "Open" action; either
// one, when the desktop reports it, comes back as notificationClicked with the
// identifier the notification was shown with. Without a session bus or service a
// notification becomes a log line.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QDBusConnection;

namespace veltrixq {

class OsNotification : public QObject {
  Q_OBJECT
  Q_PROPERTY(int badgeCount READ badgeCount NOTIFY badgeCountChanged)
 public:
  explicit OsNotification(QObject* parent = nullptr);
  ~OsNotification() override;

  int badgeCount() const { return m_badgeCount; }
  // Also tells the desktop's launcher (the Unity launcher entry signal).
  void showBadge(int count);

  Q_INVOKABLE void showNotification(const QString& title, const QString& message, const QString& identifier);
  // What a click on the notification with this identifier does.
  Q_INVOKABLE void activate(const QString& identifier);

 signals:
  void notificationClicked(const QString& identifier);
  void badgeCountChanged();

 private slots:
  void onActionInvoked(uint id, const QString& actionKey);
  void onNotificationClosed(uint id, uint reason);

 private:
  QDBusConnection bus();

  QString m_busName;
  bool m_listening = false;
  int m_badgeCount = 0;
  // Desktop notification id to the identifier it was shown with.
  QHash<uint, QString> m_shown;
};

}  // namespace veltrixq
