// The signing module's controller: the card's signatures reach the module through
// it, and it signs with the password through the transaction service, beside what
// both card dialogs' controllers do.
#pragma once

#include <string>
#include <utility>

#include "modules/authentication/card_dialog_controller.h"

namespace transaction { class Service; }

namespace signing {

class AccessInterface;

class Controller : public authentication::CardDialogController {
 public:
  Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
             std::shared_ptr<accounts::Service> accountsService,
             std::shared_ptr<wallet_account::Service> walletAccountService,
             std::shared_ptr<transaction::Service> transactionService,
             std::shared_ptr<quillet::Service> quilletService);

  // (signature, error) of the backend's signing with the password as prepared.
  std::pair<std::string, std::string> signMessage(const std::string& address, const std::string& password,
                                                  const std::string& hash);
  // The name of the wallet account with that address, "" when there is none.
  std::string accountNameByAddress(const std::string& address);
  // The card's signature of the hash; the answer comes as the event.
  void signOnQuillet(const std::string& keyUid, const std::string& pin, const std::string& txHash,
                     const std::string& path, const std::string& pairingPassword);

 protected:
  void subscribeCardResult(EventSubscriptions& subscriptions) override;

 private:
  AccessInterface& m_module;
  std::shared_ptr<transaction::Service> m_transactionService;
};

}  // namespace signing
