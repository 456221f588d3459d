// The OS notification object: shows notifications and the badge count.
#pragma once

#include <QObject>
#include <QString>

namespace veltrixq {

class OsNotification : public QObject {
  Q_OBJECT
  Q_PROPERTY(int badgeCount READ badgeCount NOTIFY badgeCountChanged)
 public:
  explicit OsNotification(QObject* parent = nullptr);

  int badgeCount() const { return m_badgeCount; }
  void showBadge(int count);

  Q_INVOKABLE void showNotification(const QString& title, const QString& message, const QString& identifier);
  // What a click on the notification with this identifier does.
  Q_INVOKABLE void activate(const QString& identifier);

 signals:
  void notificationClicked(const QString& identifier);
  void badgeCountChanged();

 private:
  int m_badgeCount = 0;
};

}  // namespace veltrixq
