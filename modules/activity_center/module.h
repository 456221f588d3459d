// The activity center module: turns the service's notifications into the list QML
// shows (with their message and token data objects), keeps the list, the counters and
// the unseen flag in step with the service's events, raises a news notification for
// each news item that arrives live, and answers the view's requests.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "modules/activity_center/io_interface.h"
#include "modules/activity_center/notification_item.h"
#include "records/activity_center/activity_center_group.h"

class EventEmitter;
namespace chat {
class Service;
}
namespace community {
class Service;
}
namespace contacts {
class Service;
}
namespace message {
class Service;
}
namespace records::messages {
struct MessageDto;
}

namespace activity_center {

class Controller;
class Service;
class View;
struct ActivityCenterNotificationDto;

// What the module tells the main module that owns it.
struct ModuleDelegate {
  std::function<void()> activityCenterDidLoad;
  std::function<void()> onActivityNotificationsUpdated;
};

class Module : public ModuleInterface {
 public:
  Module(ModuleDelegate delegate, std::shared_ptr<EventEmitter> events, std::shared_ptr<Service> activityCenterService,
         std::shared_ptr<contacts::Service> contactsService, std::shared_ptr<message::Service> messageService,
         std::shared_ptr<chat::Service> chatService, std::shared_ptr<community::Service> communityService);
  ~Module() override;

  // Publishes the view as `activityCenterModule`, subscribes the handlers and reads
  // the counts and the unseen flag. Once.
  void load();
  bool isLoaded() const { return m_moduleLoaded; }
  void viewDidLoad();
  // Stops the handlers and lets the view go; the application quits after it.
  void destroy();

  View& view() { return *m_view; }
  const QVariant& viewVariant() const { return m_viewVariant; }

  std::int64_t unreadNonMessagingActivityCenterNotificationsCount() const { return m_unreadNonMessagingCount; }
  std::int64_t unreadActivityCenterNotificationsCountFromView() const;
  bool hasUnseenActivityCenterNotifications();

  // --- what the controller's handlers call ---
  void onActivityCenterNotificationCountsResolved(const std::map<ActivityCenterGroup, std::int64_t>& groupCounters,
                                                  std::int64_t unreadCount, std::int64_t unreadNonMessagingCount);
  void onUnseenChanged(bool hasUnseenNotifications);
  void addActivityCenterNotifications(const std::vector<std::shared_ptr<ActivityCenterNotificationDto>>& notifications,
                                      bool fromLoadedPage);
  void resetActivityCenterNotifications(const std::vector<std::shared_ptr<ActivityCenterNotificationDto>>& notifications);
  void markAllActivityCenterNotificationsReadDone();
  void markActivityCenterNotificationReadDone(const QStringList& notificationIds);
  void markActivityCenterNotificationUnreadDone(const QStringList& notificationIds);
  void removeActivityCenterNotifications(const QStringList& notificationIds);
  void acceptActivityCenterNotificationDone(const QString& notificationId);
  void dismissActivityCenterNotificationDone(const QString& notificationId);
  // A community member's request changed state (the communities service's number).
  void updateCommunityMembershipStatus(const QString& communityId, const QString& memberPublicKey, std::int64_t state);

  std::vector<NotificationItemPtr> convertToItems(
      const std::vector<std::shared_ptr<ActivityCenterNotificationDto>>& notifications) const;

  // --- the view's requests ---
  bool hasMoreToShow() const override;
  void fetchActivityCenterNotifications() override;
  QString markAllActivityCenterNotificationsRead() override;
  void markActivityCenterNotificationRead(const QString& notificationId) override;
  void markActivityCenterNotificationUnread(const QString& notificationId) override;
  void markAsSeenActivityCenterNotifications() override;
  void acceptActivityCenterNotification(const QString& notificationId) override;
  void dismissActivityCenterNotification(const QString& notificationId) override;
  void switchTo(const QString& sectionId, const QString& chatId, const QString& messageId) override;
  bool chatExists(const QString& chatId) const override;
  QString getDetails(const QString& sectionId, const QString& chatId) const override;
  QString getChatDetailsAsJson(const QString& chatId) const override;
  void setActiveNotificationGroup(std::int64_t group) override;
  std::int64_t getActiveNotificationGroup() const override;
  void setActivityCenterReadType(std::int64_t readType) override;
  std::int64_t getActivityCenterReadType() const override;
  void enableInstallationAndSync(const QString& installationId) override;

 private:
  ModuleDelegate m_delegate;
  std::unique_ptr<Controller> m_controller;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  bool m_moduleLoaded = false;
  std::int64_t m_unreadNonMessagingCount = 0;
};

}  // namespace activity_center
