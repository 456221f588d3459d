#include "services/collectible/service.h"

#include <utility>

namespace collectible {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool)
    : m_events(std::move(events)), m_threadpool(std::move(threadpool)) {}

// Telling the backend the largest collectible image to fetch comes with the
// collectibles work; the service keeps no state to load.
void Service::init() {}

void Service::destroy() {}

}  // namespace collectible
