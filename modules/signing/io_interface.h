// What the signing view and controller ask of the signing module, beside the slots
// both card dialogs share. An operation the module does not answer raises "No
// implementation available" naming it.
#pragma once

#include <string>

#include "modules/authentication/card_dialog_delegate.h"

namespace records::quillet {
struct QuilletSignatureArgs;
}  // namespace records::quillet

namespace signing {

class AccessInterface : public authentication::CardDialogDelegate {
 public:
  virtual std::string signMessage(const std::string& address, const std::string& password,
                                  const std::string& txHash);
  virtual std::string getAccountNameByAddress(const std::string& address);
  virtual void startQuilletSigning(const std::string& keyUid, const std::string& pin, const std::string& txHash,
                                   const std::string& path, const std::string& pairingPassword);
  virtual void stopQuilletSigning();
  virtual void onQuilletSignFinished(const records::quillet::QuilletSignatureArgs& result);
};

}  // namespace signing
