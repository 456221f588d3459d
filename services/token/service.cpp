#include "services/token/service.h"

#include <utility>

namespace token {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<settings::Service> settingsService)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_networkService(std::move(networkService)),
      m_settingsService(std::move(settingsService)) {}

// Nothing to load yet: the token lists arrive with the token work.
void Service::init() {}

void Service::destroy() {}

}  // namespace token
