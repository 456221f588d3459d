#include "modules/main_module/notifications_manager.h"

#include <utility>

namespace main_module {

NotificationsManager::NotificationsManager(std::shared_ptr<EventEmitter> events,
                                           std::shared_ptr<settings::Service> settingsService,
                                           QObject* parent)
    : QObject(parent), m_events(std::move(events)), m_settingsService(std::move(settingsService)) {}

NotificationsManager::~NotificationsManager() = default;

void NotificationsManager::setOsNotification(std::unique_ptr<QObject> osNotification) {
  m_osNotification = std::move(osNotification);
}

}  // namespace main_module
