// The networks submodule's controller: follows the events that change what the
// networks page shows and hands them to the module.
#pragma once

#include <memory>

#include "core/events/event_subscriptions.h"

class EventEmitter;
namespace network { class Service; }
namespace settings { class Service; }
namespace wallet_account { class Service; }

namespace wallet_networks {

class AccessInterface;

class Controller {
 public:
  Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
             std::shared_ptr<network::Service> networkService,
             std::shared_ptr<wallet_account::Service> walletAccountService,
             std::shared_ptr<settings::Service> settingsService);

  // Subscribes "walletAccount/networkEnabledUpdated", "walletAccount/chainIdForUrlFetched"
  // and "networkEndPointUpdated", in this order.
  void init();

  const std::shared_ptr<EventEmitter>& events() const { return m_events; }
  network::Service& networkService() const { return *m_networkService; }
  wallet_account::Service& walletAccountService() const { return *m_walletAccountService; }
  settings::Service& settingsService() const { return *m_settingsService; }
  const std::shared_ptr<network::Service>& sharedNetworkService() const { return m_networkService; }

 private:
  AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<settings::Service> m_settingsService;
  EventSubscriptions m_subscriptions;
};

}  // namespace wallet_networks
