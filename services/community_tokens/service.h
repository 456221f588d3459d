// The community tokens service: deploying, minting, airdropping, burning and
// remotely destroying community tokens, and following their holders.
#pragma once

#include <QTimer>
#include <memory>

class EventEmitter;
class ThreadPool;
namespace activity_center { class Service; }
namespace community { class Service; }
namespace currency { class Service; }
namespace network { class Service; }
namespace settings { class Service; }
namespace token { class Service; }
namespace transaction { class Service; }
namespace wallet_account { class Service; }

namespace community_tokens {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<network::Service> networkService,
          std::shared_ptr<transaction::Service> transactionService,
          std::shared_ptr<token::Service> tokenService, std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<wallet_account::Service> walletAccountService,
          std::shared_ptr<activity_center::Service> activityCenterService,
          std::shared_ptr<community::Service> communityService,
          std::shared_ptr<currency::Service> currencyService);

  void init();
  // The application controller's tear-down step: stops the token-holder refresh
  // first, so no refresh starts while the graph goes.
  void destroy();

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<transaction::Service> m_transactionService;
  std::shared_ptr<token::Service> m_tokenService;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<activity_center::Service> m_activityCenterService;
  std::shared_ptr<community::Service> m_communityService;
  std::shared_ptr<currency::Service> m_currencyService;
  // Refreshes the holders of the tokens the user owns; started by the tokens work.
  QTimer m_tokenHoldersTimer;
};

}  // namespace community_tokens
