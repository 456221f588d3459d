// Decides, from the notification settings of the moment, whether a notification that
// the program asks for through the global events is dropped, shown as a banner in the
// window, or shown by the desktop; handles a click on a desktop notification and passes
// the unread total on to the launcher badge. The application controller connects the
// global events and the desktop notification object to its slots at load.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "qml_bridge/bridge_object.h"

class EventEmitter;
namespace settings { class Service; }
namespace notifications { struct NotificationDetails; }

namespace main_module {

class NotificationsManager : public bridge::BridgeObject {
  Q_OBJECT

 public:
  NotificationsManager(std::shared_ptr<EventEmitter> events,
                       std::shared_ptr<settings::Service> settingsService, QObject* parent = nullptr);
  ~NotificationsManager() override;

  // Takes over the desktop notification object of the component library,
  // releasing the one held before.
  void setOsNotification(QObject* osNotification);
  QObject* osNotification() const { return m_osNotification; }
  // Whether the window is the active one; the application state unless set.
  void setWindowActive(std::function<bool()> windowActive) { m_windowActive = std::move(windowActive); }

 public slots:
  void onOSNotificationClicked(const QString& identifier);
  void onShowTestNotification(const QString& title, const QString& message);
  void onShowMessageNotification(const QString& title, const QString& message, const QString& sectionId,
                                 bool isCommunitySection, bool isSectionActive, const QString& chatId,
                                 bool isChatActive, const QString& messageId, qlonglong notificationType,
                                 bool isOneToOne, bool isGroupChat);
  void onShowNewsMessageNotification(const QString& id, const QString& title);
  void onShowCommunityTokenPermissionCreatedNotification(const QString& sectionId, const QString& title,
                                                         const QString& message);
  void onShowCommunityTokenPermissionUpdatedNotification(const QString& sectionId, const QString& title,
                                                         const QString& message);
  void onShowCommunityTokenPermissionDeletedNotification(const QString& sectionId, const QString& title,
                                                         const QString& message);
  void onShowCommunityTokenPermissionCreationFailedNotification(const QString& sectionId,
                                                                const QString& title,
                                                                const QString& message);
  void onShowCommunityTokenPermissionUpdateFailedNotification(const QString& sectionId, const QString& title,
                                                              const QString& message);
  void onShowCommunityTokenPermissionDeletionFailedNotification(const QString& sectionId,
                                                                const QString& title,
                                                                const QString& message);
  void onShowNewContactRequestNotification(const QString& title, const QString& message,
                                           const QString& sectionId);
  void onShowAcceptedContactRequest(const QString& title, const QString& message, const QString& sectionId);
  void onShowContactRemoved(const QString& title, const QString& message, const QString& sectionId);
  void onNewCommunityMembershipRequestNotification(const QString& title, const QString& message,
                                                   const QString& sectionId);
  void onMyRequestToJoinCommunityAcccepted(const QString& title, const QString& message,
                                           const QString& sectionId);
  void onMyRequestToJoinCommunityRejected(const QString& title, const QString& message,
                                          const QString& sectionId);
  void onNotificationsCountChanged(qlonglong count);
  // The three member slots read their values by position: title, message, section.
  void onShowCommunityMemberKickedNotification(const QString& title, const QString& message,
                                               const QString& sectionId);
  void onShowCommunityMemberBannedNotification(const QString& title, const QString& message,
                                               const QString& sectionId);
  void onShowCommunityMemberUnbannedNotification(const QString& title, const QString& message,
                                                 const QString& sectionId);

 private:
  void notificationCheck(const QString& title, const QString& message,
                         const notifications::NotificationDetails& details);
  void processNotification(const QString& title, const QString& message,
                           const notifications::NotificationDetails& details, const QString& setting);
  bool windowActive() const;

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<settings::Service> m_settingsService;
  QObject* m_osNotification = nullptr;
  std::function<bool()> m_windowActive;
};

}  // namespace main_module
