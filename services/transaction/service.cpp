#include "services/transaction/service.h"

#include <utility>

namespace transaction {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<currency::Service> currencyService,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<token::Service> tokenService)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_currencyService(std::move(currencyService)),
      m_networkService(std::move(networkService)),
      m_settingsService(std::move(settingsService)),
      m_tokenService(std::move(tokenService)) {}

// Nothing to load yet: pending transactions arrive with the transaction work.
void Service::init() {}

void Service::destroy() {}

}  // namespace transaction
