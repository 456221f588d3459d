// The authentication module: the user proves control of a keypair with the profile
// password or with the Quillet card holding it (the card's export of the encryption
// key, and on request the chat key, unlocked by the PIN). The main module creates it
// when the interface asks and destroys it when the interface is done.
#pragma once

#include <memory>
#include <string>

#include "modules/authentication/card_dialog_module.h"
#include "modules/authentication/controller.h"
#include "modules/authentication/io_interface.h"
#include "modules/authentication/view.h"

namespace authentication {

class Module : public CardDialogModule<AccessInterface, View, Controller> {
 public:
  Module(std::shared_ptr<EventEmitter> events, std::shared_ptr<accounts::Service> accountsService,
         std::shared_ptr<wallet_account::Service> walletAccountService,
         std::shared_ptr<quillet::Service> quilletService);

  // An empty key UID means the logged-in profile's. The encryption key's path goes
  // first, the chat key's second when asked for.
  void startQuilletAuthentication(const std::string& keyUid, const std::string& pin, bool exportChatKey,
                                  const std::string& pairingPassword) override;
  void stopQuilletAuthentication() override;
  void onQuilletExportPublicKeysFinished(const records::quillet::QuilletPublicKeysArgs& result) override;
};

}  // namespace authentication
