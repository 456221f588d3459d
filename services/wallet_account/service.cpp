#include "services/wallet_account/service.h"

#include <utility>

namespace wallet_account {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<accounts::Service> accountsService,
                 std::shared_ptr<token::Service> tokenService,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<currency::Service> currencyService)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_settingsService(std::move(settingsService)),
      m_accountsService(std::move(accountsService)),
      m_tokenService(std::move(tokenService)),
      m_networkService(std::move(networkService)),
      m_currencyService(std::move(currencyService)) {}

// Nothing to load yet: the wallet accounts arrive with the wallet work.
void Service::init() {}

void Service::destroy() {}

}  // namespace wallet_account
