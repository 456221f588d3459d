// The wallet account service: wallet accounts and keypairs.
#pragma once

#include <memory>

class EventEmitter;
class ThreadPool;
namespace accounts { class Service; }
namespace currency { class Service; }
namespace network { class Service; }
namespace settings { class Service; }
namespace token { class Service; }

namespace wallet_account {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<accounts::Service> accountsService, std::shared_ptr<token::Service> tokenService,
          std::shared_ptr<network::Service> networkService,
          std::shared_ptr<currency::Service> currencyService);

  void init();
  // The application controller's tear-down step for this service.
  void destroy();

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<accounts::Service> m_accountsService;
  std::shared_ptr<token::Service> m_tokenService;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<currency::Service> m_currencyService;
};

}  // namespace wallet_account
