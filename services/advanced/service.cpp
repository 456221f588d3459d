#include "services/advanced/service.h"

#include <utility>

namespace advanced {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool)
    : m_events(std::move(events)), m_threadpool(std::move(threadpool)) {}

// Nothing to load yet: the advanced settings arrive with their work.
void Service::init() {}

void Service::destroy() {}

}  // namespace advanced
