#include "modules/main_module/notifications_manager.h"

#include <utility>

#include "platform/components/veltrixq.h"

namespace main_module {

NotificationsManager::NotificationsManager(std::shared_ptr<EventEmitter> events,
                                           std::shared_ptr<settings::Service> settingsService,
                                           QObject* parent)
    : QObject(parent), m_events(std::move(events)), m_settingsService(std::move(settingsService)) {}

NotificationsManager::~NotificationsManager() { setOsNotification(nullptr); }

void NotificationsManager::setOsNotification(QObject* osNotification) {
  if (m_osNotification) veltrixq_osnotification_delete(m_osNotification);
  m_osNotification = osNotification;
}

}  // namespace main_module
