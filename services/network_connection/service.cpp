#include "services/network_connection/service.h"

#include <utility>

namespace network_connection {

Service::Service(std::shared_ptr<EventEmitter> events,
                 std::shared_ptr<wallet_account::Service> walletAccountService,
                 std::shared_ptr<network::Service> networkService, std::shared_ptr<node::Service> nodeService,
                 std::shared_ptr<token::Service> tokenService)
    : m_events(std::move(events)),
      m_walletAccountService(std::move(walletAccountService)),
      m_networkService(std::move(networkService)),
      m_nodeService(std::move(nodeService)),
      m_tokenService(std::move(tokenService)) {}

// Nothing to watch yet: connection states arrive with the wallet work.
void Service::init() {}

void Service::destroy() {}

}  // namespace network_connection
