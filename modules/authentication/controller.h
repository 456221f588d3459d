// The authentication module's controller: the card's exported keys reach the module
// through it, beside what both card dialogs' controllers do.
#pragma once

#include <string>
#include <vector>

#include "modules/authentication/card_dialog_controller.h"

namespace authentication {

class AccessInterface;

class Controller : public CardDialogController {
 public:
  Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
             std::shared_ptr<accounts::Service> accountsService,
             std::shared_ptr<wallet_account::Service> walletAccountService,
             std::shared_ptr<quillet::Service> quilletService);

  // The card's export of the keys at the paths; the answer comes as the event.
  void exportPublicKeys(const std::string& keyUid, const std::vector<std::string>& paths, const std::string& pin,
                        const std::string& pairingPassword);

 protected:
  void subscribeCardResult(EventSubscriptions& subscriptions) override;

 private:
  AccessInterface& m_module;
};

}  // namespace authentication
