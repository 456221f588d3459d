// What the authentication view and controller ask of the authentication module, beside
// the slots both card dialogs share. An operation the module does not answer raises
// "No implementation available" naming it.
#pragma once

#include <string>

#include "modules/authentication/card_dialog_delegate.h"

namespace records::quillet {
struct QuilletPublicKeysArgs;
}  // namespace records::quillet

namespace authentication {

class AccessInterface : public CardDialogDelegate {
 public:
  virtual void startQuilletAuthentication(const std::string& keyUid, const std::string& pin, bool exportChatKey,
                                          const std::string& pairingPassword);
  virtual void stopQuilletAuthentication();
  virtual void onQuilletExportPublicKeysFinished(const records::quillet::QuilletPublicKeysArgs& result);
};

}  // namespace authentication
