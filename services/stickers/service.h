// The stickers service: sticker packs, installed and recent stickers.
#pragma once

#include <memory>

class EventEmitter;
class ThreadPool;
namespace chat { class Service; }
namespace network { class Service; }
namespace settings { class Service; }
namespace token { class Service; }
namespace transaction { class Service; }
namespace wallet_account { class Service; }

namespace stickers {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<wallet_account::Service> walletAccountService,
          std::shared_ptr<transaction::Service> transactionService,
          std::shared_ptr<network::Service> networkService, std::shared_ptr<chat::Service> chatService,
          std::shared_ptr<token::Service> tokenService);

  void init();
  // The application controller's tear-down step for this service.
  void destroy();

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<transaction::Service> m_transactionService;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<chat::Service> m_chatService;
  std::shared_ptr<token::Service> m_tokenService;
};

}  // namespace stickers
