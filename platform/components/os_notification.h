// The OS notification object: shows desktop notifications through the session's
// Notifications service (freedesktop D-Bus interface) and the launcher badge count.
// A notification carries a default action (a click on it) and an "Open" action; either
// one, when the desktop reports it, comes back as notificationClicked with the
// identifier the notification was shown with. Without a session bus or service a
// notification becomes a log line.
// Notifications of one group (a chat's burst of messages) are one notification on the
// desktop: each next one replaces it (Notify's replaces_id) while it is shown, and a
// click on it brings back the identifier of the group's first. A burst faster than the
// desktop's replies sends only the latest of what came while a call was under way.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

#include "platform/session_bus/own_session_bus.h"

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

  // An empty group shows a notification of its own.
  Q_INVOKABLE void showNotification(const QString& title, const QString& message, const QString& identifier,
                                    const QString& group = QString());
  // How many notifications the group's notification on the desktop stands for; 0 once
  // it has closed (or before the first).
  int shownInGroup(const QString& group) const;
  // What a click on the notification with this identifier does.
  Q_INVOKABLE void activate(const QString& identifier);

 signals:
  void notificationClicked(const QString& identifier);
  void badgeCountChanged();

 private slots:
  void onActionInvoked(uint id, const QString& actionKey);
  void onNotificationClosed(uint id, uint reason);

 private:
  struct Content {
    QString title;
    QString message;
  };
  // A group's notification on the desktop.
  struct Group {
    uint desktopId = 0;  // 0 until the desktop's reply names it
    int count = 0;
    QString identifier;  // the first's, which a click brings back
    bool callPending = false;
    std::optional<Content> waiting;  // the latest shown while the call was pending
  };

  QDBusConnection bus();
  bool listening();
  void notify(const Content& content, uint replacesId, const QString& identifier, const QString& group);
  void replied(const QString& group, const QString& identifier, std::optional<uint> desktopId);

  // A connection of this object's own, opened on first need.
  session_bus::OwnSessionBus m_bus;
  bool m_listening = false;
  int m_badgeCount = 0;
  // Desktop notification id to the identifier it was shown with.
  QHash<uint, QString> m_shown;
  QHash<QString, Group> m_groups;
};

}  // namespace veltrixq
