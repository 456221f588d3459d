// The signing module: signs a hash prepared elsewhere (a transaction's or a message's)
// for one account, with the profile password (the backend signs, the signature comes
// back at once) or with the Quillet card holding the account's keypair (the card signs
// with the PIN, the signature comes as a signal). The main module creates it when the
// interface asks and destroys it when the interface is done.
#pragma once

#include <memory>
#include <string>

#include "modules/authentication/card_dialog_module.h"
#include "modules/signing/controller.h"
#include "modules/signing/io_interface.h"
#include "modules/signing/view.h"

namespace signing {

class Module : public authentication::CardDialogModule<AccessInterface, View, Controller> {
 public:
  Module(std::shared_ptr<EventEmitter> events, std::shared_ptr<accounts::Service> accountsService,
         std::shared_ptr<wallet_account::Service> walletAccountService,
         std::shared_ptr<transaction::Service> transactionService,
         std::shared_ptr<quillet::Service> quilletService);

  // The signature in its one form, "" when the backend refused or answered no
  // signature. The password goes out hashed, unless the profile's keypair is on a card
  // (its password is then the card's key text itself); it is never logged.
  std::string signMessage(const std::string& address, const std::string& password,
                          const std::string& txHash) override;
  std::string getAccountNameByAddress(const std::string& address) override;
  void startQuilletSigning(const std::string& keyUid, const std::string& pin, const std::string& txHash,
                           const std::string& path, const std::string& pairingPassword) override;
  void stopQuilletSigning() override;
  // A card signature that does not make a signature text is an error, not a success.
  void onQuilletSignFinished(const records::quillet::QuilletSignatureArgs& result) override;
};

}  // namespace signing
