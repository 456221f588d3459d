#include "services/currency/service.h"

#include <utility>

namespace currency {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<token::Service> tokenService,
                 std::shared_ptr<settings::Service> settingsService)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_tokenService(std::move(tokenService)),
      m_settingsService(std::move(settingsService)) {}

// Nothing to load yet: the currency formats arrive with the currency work.
void Service::init() {}

void Service::destroy() {}

}  // namespace currency
