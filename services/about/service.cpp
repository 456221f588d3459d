#include "services/about/service.h"

#include <utility>

namespace about {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool)
    : m_events(std::move(events)), m_threadpool(std::move(threadpool)) {}

// Nothing to load yet: update checks arrive with the about work.
void Service::init() {}

void Service::destroy() {}

}  // namespace about
