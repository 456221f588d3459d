#include "modules/main_module/notifications_manager.h"

#include <utility>

#include "platform/components/veltrixq.h"

namespace main_module {

NotificationsManager::NotificationsManager(std::shared_ptr<EventEmitter> events,
                                           std::shared_ptr<settings::Service> settingsService,
                                           QObject* parent)
    : BridgeObject(parent), m_events(std::move(events)), m_settingsService(std::move(settingsService)) {}

NotificationsManager::~NotificationsManager() { setOsNotification(nullptr); }

void NotificationsManager::setOsNotification(QObject* osNotification) {
  if (m_osNotification) veltrixq_osnotification_delete(m_osNotification);
  m_osNotification = osNotification;
}

void NotificationsManager::onOSNotificationClicked(const QString& identifier) {
  BRIDGE_SLOT {};
}

void NotificationsManager::onShowTestNotification(const QString& title, const QString& message) {
  BRIDGE_SLOT {};
}

void NotificationsManager::onShowMessageNotification(const QString& title, const QString& message,
                                                     const QString& sectionId, bool isCommunitySection,
                                                     bool isSectionActive, const QString& chatId,
                                                     bool isChatActive, const QString& messageId,
                                                     qlonglong notificationType, bool isOneToOne,
                                                     bool isGroupChat) {
  BRIDGE_SLOT {};
}

void NotificationsManager::onShowNewContactRequestNotification(const QString& title, const QString& message,
                                                               const QString& sectionId) {
  BRIDGE_SLOT {};
}

void NotificationsManager::onShowAcceptedContactRequest(const QString& title, const QString& message,
                                                        const QString& sectionId) {
  BRIDGE_SLOT {};
}

void NotificationsManager::onShowContactRemoved(const QString& title, const QString& message,
                                                const QString& sectionId) {
  BRIDGE_SLOT {};
}

void NotificationsManager::onNewCommunityMembershipRequestNotification(const QString& title,
                                                                       const QString& message,
                                                                       const QString& sectionId) {
  BRIDGE_SLOT {};
}

void NotificationsManager::onMyRequestToJoinCommunityAcccepted(const QString& title, const QString& message,
                                                               const QString& sectionId) {
  BRIDGE_SLOT {};
}

void NotificationsManager::onMyRequestToJoinCommunityRejected(const QString& title, const QString& message,
                                                              const QString& sectionId) {
  BRIDGE_SLOT {};
}

void NotificationsManager::onNotificationsCountChanged(qlonglong count) {
  BRIDGE_SLOT {};
}

void NotificationsManager::onShowCommunityTokenPermissionCreatedNotification(const QString& sectionId,
                                                                             const QString& title,
                                                                             const QString& message) {
  BRIDGE_SLOT {};
}

void NotificationsManager::onShowCommunityTokenPermissionUpdatedNotification(const QString& sectionId,
                                                                             const QString& title,
                                                                             const QString& message) {
  BRIDGE_SLOT {};
}

void NotificationsManager::onShowCommunityTokenPermissionDeletedNotification(const QString& sectionId,
                                                                             const QString& title,
                                                                             const QString& message) {
  BRIDGE_SLOT {};
}

void NotificationsManager::onShowCommunityTokenPermissionCreationFailedNotification(const QString& sectionId,
                                                                                    const QString& title,
                                                                                    const QString& message) {
  BRIDGE_SLOT {};
}

void NotificationsManager::onShowCommunityTokenPermissionUpdateFailedNotification(const QString& sectionId,
                                                                                  const QString& title,
                                                                                  const QString& message) {
  BRIDGE_SLOT {};
}

void NotificationsManager::onShowCommunityTokenPermissionDeletionFailedNotification(const QString& sectionId,
                                                                                    const QString& title,
                                                                                    const QString& message) {
  BRIDGE_SLOT {};
}

void NotificationsManager::onShowCommunityMemberKickedNotification(const QString& sectionId,
                                                                   const QString& title,
                                                                   const QString& message) {
  BRIDGE_SLOT {};
}

void NotificationsManager::onShowCommunityMemberBannedNotification(const QString& sectionId,
                                                                   const QString& title,
                                                                   const QString& message) {
  BRIDGE_SLOT {};
}

void NotificationsManager::onShowCommunityMemberUnbannedNotification(const QString& sectionId,
                                                                     const QString& title,
                                                                     const QString& message) {
  BRIDGE_SLOT {};
}

void NotificationsManager::onShowNewsMessageNotification(const QString& title, const QString& message) {
  BRIDGE_SLOT {};
}

}  // namespace main_module
