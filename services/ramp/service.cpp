#include "services/ramp/service.h"

#include <utility>

namespace ramp {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool)
    : m_events(std::move(events)), m_threadpool(std::move(threadpool)) {}

void Service::destroy() {}

}  // namespace ramp
