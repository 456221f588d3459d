#include "services/profile/service.h"

#include <utility>

namespace profile {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_settingsService(std::move(settingsService)) {}

// The identity updates (new images and display names from the messages signal and
// from backups) follow once their signal records are read.
void Service::init() {}

void Service::destroy() {}

}  // namespace profile
