#include "services/community_tokens/service.h"

#include <utility>

namespace community_tokens {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<transaction::Service> transactionService,
                 std::shared_ptr<token::Service> tokenService,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<wallet_account::Service> walletAccountService,
                 std::shared_ptr<activity_center::Service> activityCenterService,
                 std::shared_ptr<community::Service> communityService,
                 std::shared_ptr<currency::Service> currencyService)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_networkService(std::move(networkService)),
      m_transactionService(std::move(transactionService)),
      m_tokenService(std::move(tokenService)),
      m_settingsService(std::move(settingsService)),
      m_walletAccountService(std::move(walletAccountService)),
      m_activityCenterService(std::move(activityCenterService)),
      m_communityService(std::move(communityService)),
      m_currencyService(std::move(currencyService)) {}

// Nothing to load yet: the community tokens arrive with the community tokens work.
void Service::init() {}

void Service::destroy() { m_tokenHoldersTimer.stop(); }

}  // namespace community_tokens
