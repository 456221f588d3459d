// The activity center as QML reads and drives it (the context property
// `activityCenterModule`): the notification list, the unread count, the unseen flag and
// the per-group counters, and the slots of the user's actions, which the module
// answers. Marks, accepts and dismissals change the list only when the service
// confirms them.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>
#include <memory>

#include "records/activity_center/activity_center_group.h"

namespace activity_center {

// Names are enough here because the class holds only a reference to the one and a unique_ptr to
// the other. A method that calls into either type belongs in view.cpp.
class ModuleInterface;
class NotificationModel;

// Keeps two kinds of state. The counters, unread count and unseen flag are copies that stay as
// they are until a setter replaces them; the group, read type and hasMoreToShow have no member
// here and come from the delegate.
class View : public QObject {
  Q_OBJECT
  Q_PROPERTY(QVariant activityNotificationsModel READ getActivityNotificationModel NOTIFY activityNotificationsChanged FINAL)
  Q_PROPERTY(bool hasMoreToShow READ hasMoreToShow NOTIFY hasMoreToShowChanged FINAL)
  Q_PROPERTY(qint64 unreadActivityCenterNotificationsCount READ unreadActivityCenterNotificationsCount NOTIFY
                 unreadActivityCenterNotificationsCountChanged FINAL)
  Q_PROPERTY(bool hasUnseenActivityCenterNotifications READ hasUnseenActivityCenterNotifications NOTIFY
                 hasUnseenActivityCenterNotificationsChanged FINAL)
  Q_PROPERTY(qint64 activeNotificationGroup READ getActiveNotificationGroup WRITE setActiveNotificationGroup NOTIFY
                 activeNotificationGroupChanged FINAL)
  Q_PROPERTY(qint64 activityCenterReadType READ getActivityCenterReadType WRITE setActivityCenterReadType NOTIFY
                 activityCenterReadTypeChanged FINAL)
  Q_PROPERTY(qint64 adminCount READ getAdminCount NOTIFY groupCountersChanged FINAL)
  Q_PROPERTY(qint64 mentionsCount READ getMentionsCount NOTIFY groupCountersChanged FINAL)
  Q_PROPERTY(qint64 repliesCount READ getRepliesCount NOTIFY groupCountersChanged FINAL)
  Q_PROPERTY(qint64 contactRequestsCount READ getContactRequestsCount NOTIFY groupCountersChanged FINAL)
  Q_PROPERTY(qint64 membershipCount READ getMembershipCount NOTIFY groupCountersChanged FINAL)
  Q_PROPERTY(qint64 systemCount READ getSystemCount NOTIFY groupCountersChanged FINAL)
  Q_PROPERTY(qint64 newsCount READ getNewsCount NOTIFY groupCountersChanged FINAL)

 public:
  // The delegate is kept by reference and not owned, so it must outlive the view.
  explicit View(ModuleInterface& delegate, QObject* parent = nullptr);
  ~View() override;

  // The reference stays valid as long as the view, which never replaces its model. Edits made
  // through it are announced by the model's own row signals, not by the signals below.
  NotificationModel& model() { return *m_model; }
  void setGroupCounters(std::map<ActivityCenterGroup, std::int64_t> counters);
  void setUnreadActivityCenterNotificationsCount(std::int64_t count);
  void setHasUnseenActivityCenterNotifications(bool hasUnseen);

 signals:
  void activityNotificationsChanged();
  // View keeps no copy of the answer to compare, so it cannot notice a change by itself; it emits
  // this after setting the group or the read type.
  void hasMoreToShowChanged();
  void unreadActivityCenterNotificationsCountChanged();
  void hasUnseenActivityCenterNotificationsChanged();
  void activeNotificationGroupChanged();
  void activityCenterReadTypeChanged();
  // Shared by the seven count properties, so one new map makes QML read all of them again, changed
  // or not.
  void groupCountersChanged();

 public slots:
  QVariant getActivityNotificationModel() const;
  bool hasMoreToShow() const;
  qint64 unreadActivityCenterNotificationsCount() const;
  bool hasUnseenActivityCenterNotifications() const;
  void fetchActivityCenterNotifications();
  QString markAllActivityCenterNotificationsRead();
  void markAllActivityCenterNotificationsReadDone();
  void markActivityCenterNotificationRead(const QString& notificationId);
  void markActivityCenterNotificationUnread(const QString& notificationId);
  void markAsSeenActivityCenterNotifications();
  void acceptActivityCenterNotification(const QString& notificationId);
  void dismissActivityCenterNotification(const QString& notificationId);
  void switchTo(const QString& sectionId, const QString& chatId, const QString& messageId);
  bool chatExists(const QString& chatId) const;
  QString getDetails(const QString& sectionId, const QString& chatId) const;
  QString getChatDetailsAsJson(const QString& chatId) const;
  // Takes a plain number, as QML passes it, so the range is checked before the delegate sees it.
  void setActiveNotificationGroup(qint64 group);
  qint64 getActiveNotificationGroup() const;
  void setActivityCenterReadType(qint64 readType);
  qint64 getActivityCenterReadType() const;
  qint64 getAdminCount() const;
  qint64 getMentionsCount() const;
  qint64 getRepliesCount() const;
  qint64 getContactRequestsCount() const;
  qint64 getMembershipCount() const;
  qint64 getSystemCount() const;
  qint64 getNewsCount() const;
  void enableInstallationAndSync(const QString& installationId);

 private:
  // Returns 0 for a group without an entry, so callers need no check of their own.
  qint64 counterOf(ActivityCenterGroup group) const;

  ModuleInterface& m_delegate;
  std::unique_ptr<NotificationModel> m_model;
  // Must stay declared after m_model: members are initialised in declaration order, and this one
  // wraps the pointer m_model already holds.
  QVariant m_modelVariant;
  std::map<ActivityCenterGroup, std::int64_t> m_groupCounters;
  std::int64_t m_unreadCount = 0;
  // Until the first setter call QML reads no unseen notifications, an unread count of 0 and empty
  // counters.
  bool m_hasUnseen = false;
};

}  // namespace activity_center
