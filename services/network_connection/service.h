// The network connection service: whether the chains and the messaging network are reachable.
#pragma once

#include <memory>

class EventEmitter;
namespace network { class Service; }
namespace node { class Service; }
namespace token { class Service; }
namespace wallet_account { class Service; }

namespace network_connection {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<wallet_account::Service> walletAccountService,
          std::shared_ptr<network::Service> networkService, std::shared_ptr<node::Service> nodeService,
          std::shared_ptr<token::Service> tokenService);

  void init();
  // The application controller's tear-down step for this service.
  void destroy();

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<node::Service> m_nodeService;
  std::shared_ptr<token::Service> m_tokenService;
};

}  // namespace network_connection
