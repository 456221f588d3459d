// What both card dialogs' controllers share: the services of the password and keypair
// checks (in the frame), the card service, and the subscriptions that end with the
// module. Each dialog subscribes its card result after the card state.
#pragma once

#include <memory>

#include "core/events/event_subscriptions.h"
#include "modules/authentication/card_dialog_frame.h"

namespace accounts { class Service; }
namespace quillet { class Service; }
namespace wallet_account { class Service; }

namespace authentication {

class CardDialogDelegate;

class CardDialogController {
 public:
  CardDialogController(CardDialogDelegate& delegate, std::shared_ptr<EventEmitter> events,
                       std::shared_ptr<accounts::Service> accountsService,
                       std::shared_ptr<wallet_account::Service> walletAccountService,
                       std::shared_ptr<quillet::Service> quilletService);
  virtual ~CardDialogController() = default;

  // Follows "quilletStateUpdated", then the dialog's own card result, and takes the
  // card's last report at once.
  void init();
  // No report reaches the module afterwards.
  void disconnect() { m_subscriptions.disconnectAll(); }

  CardDialogFrame& frame() { return m_frame; }
  // The card service's stop: waits for the library, logs a failure itself.
  void stopQuillet();

 protected:
  virtual void subscribeCardResult(EventSubscriptions& subscriptions) = 0;
  quillet::Service* quilletService() const { return m_quilletService.get(); }

 private:
  CardDialogDelegate& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<quillet::Service> m_quilletService;
  CardDialogFrame m_frame;
  EventSubscriptions m_subscriptions{m_events};
};

}  // namespace authentication
