#include "services/saved_address/service.h"

#include <utility>

namespace saved_address {

Service::Service(std::shared_ptr<ThreadPool> threadpool, std::shared_ptr<EventEmitter> events,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<settings::Service> settingsService)
    : m_threadpool(std::move(threadpool)),
      m_events(std::move(events)),
      m_networkService(std::move(networkService)),
      m_settingsService(std::move(settingsService)) {}

// Nothing to load yet: the saved addresses arrive with their work.
void Service::init() {}

void Service::destroy() {}

}  // namespace saved_address
