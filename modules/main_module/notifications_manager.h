// Decides which application events become notifications in the window or in the
// desktop's notification area. The application controller connects the global
// events and the desktop notification object to its slots at load.
#pragma once

#include <QString>
#include <memory>

#include "qml_bridge/bridge_object.h"

class EventEmitter;
namespace settings { class Service; }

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

 public slots:
  // The slots of the notification sources; choosing what to show comes with the
  // notifications work.
  void onOSNotificationClicked(const QString& identifier);
  void onShowTestNotification(const QString& title, const QString& message);
  void onShowMessageNotification(const QString& title, const QString& message, const QString& sectionId,
                                 bool isCommunitySection, bool isSectionActive, const QString& chatId,
                                 bool isChatActive, const QString& messageId, qlonglong notificationType,
                                 bool isOneToOne, bool isGroupChat);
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
  void onShowCommunityMemberKickedNotification(const QString& sectionId, const QString& title,
                                               const QString& message);
  void onShowCommunityMemberBannedNotification(const QString& sectionId, const QString& title,
                                               const QString& message);
  void onShowCommunityMemberUnbannedNotification(const QString& sectionId, const QString& title,
                                                 const QString& message);
  void onShowNewsMessageNotification(const QString& title, const QString& message);

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<settings::Service> m_settingsService;
  QObject* m_osNotification = nullptr;
};

}  // namespace main_module
