#include "services/following_address/service.h"

#include <utility>

namespace following_address {

Service::Service(std::shared_ptr<ThreadPool> threadpool, std::shared_ptr<EventEmitter> events,
                 std::shared_ptr<network::Service> networkService)
    : m_threadpool(std::move(threadpool)),
      m_events(std::move(events)),
      m_networkService(std::move(networkService)) {}

}  // namespace following_address
