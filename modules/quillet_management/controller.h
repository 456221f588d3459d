// The card management module's link to the event bus and the services: it turns
// the card service's reports into calls of the module, and drops them all when the
// module goes.
#pragma once

#include <memory>

#include "core/events/event_subscriptions.h"

namespace accounts { class Service; }
namespace privacy { class Service; }
namespace quillet { class Service; }
namespace wallet_account { class Service; }

namespace quillet_management {

class Module;

class Controller {
 public:
  // The wallet account and privacy services may be absent (before a profile is
  // open); what needs them answers its neutral value then.
  Controller(Module& delegate, std::shared_ptr<EventEmitter> events, std::shared_ptr<quillet::Service> quilletService,
             std::shared_ptr<accounts::Service> accountsService,
             std::shared_ptr<wallet_account::Service> walletAccountService,
             std::shared_ptr<privacy::Service> privacyService);

  // Follows the card's state reports.
  void init();
  // No report reaches the module afterwards.
  void disconnect();

 private:
  Module& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<quillet::Service> m_quilletService;
  std::shared_ptr<accounts::Service> m_accountsService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<privacy::Service> m_privacyService;
  EventSubscriptions m_subscriptions{m_events};
};

}  // namespace quillet_management
