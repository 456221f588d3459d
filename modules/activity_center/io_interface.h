// What the activity center's view asks of its module: the forwarding targets of the
// view's slots.
#pragma once

#include <QString>

#include <cstdint>

namespace activity_center {

// Abstract boundary that lets the view call its module without knowing the concrete class.
// Notifications, chats and sections are named by QString ids, and the const methods are queries
// that an implementation answers without changing its own state.
class ModuleInterface {
 public:
  // Virtual so that an implementation can be deleted through a pointer to this interface.
  virtual ~ModuleInterface() = default;

  virtual bool hasMoreToShow() const = 0;
  virtual void fetchActivityCenterNotifications() = 0;
  virtual QString markAllActivityCenterNotificationsRead() = 0;
  virtual void markActivityCenterNotificationRead(const QString& notificationId) = 0;
  virtual void markActivityCenterNotificationUnread(const QString& notificationId) = 0;
  virtual void markAsSeenActivityCenterNotifications() = 0;
  virtual void acceptActivityCenterNotification(const QString& notificationId) = 0;
  virtual void dismissActivityCenterNotification(const QString& notificationId) = 0;
  virtual void switchTo(const QString& sectionId, const QString& chatId, const QString& messageId) = 0;
  virtual bool chatExists(const QString& chatId) const = 0;
  virtual QString getDetails(const QString& sectionId, const QString& chatId) const = 0;
  virtual QString getChatDetailsAsJson(const QString& chatId) const = 0;
  // Groups and read types cross as plain 64-bit integers, so the signature rules out no value and
  // an implementation has to expect unknown ones.
  virtual void setActiveNotificationGroup(std::int64_t group) = 0;
  virtual std::int64_t getActiveNotificationGroup() const = 0;
  virtual void setActivityCenterReadType(std::int64_t readType) = 0;
  virtual std::int64_t getActivityCenterReadType() const = 0;
  virtual void enableInstallationAndSync(const QString& installationId) = 0;
};

}  // namespace activity_center
