/*
 * Supplies the fallback bodies of the card dialogs' delegate. Each one reports the name of the
 * call through throwNoImplementation, so a call that ends up here does not pass unnoticed.
 */
#include "modules/authentication/card_dialog_delegate.h"

#include "core/errors.h"

namespace authentication {

// Reported under the name "delete", not "destroy".
void CardDialogDelegate::destroy() { throwNoImplementation("delete"); }
QVariant CardDialogDelegate::getModuleAsVariant() const { throwNoImplementation("getModuleAsVariant"); }

void CardDialogDelegate::passwordProvided(const std::string&, const std::string&) {
  throwNoImplementation("passwordProvided");
}
// No return statement follows, so this relies on throwNoImplementation not coming back.
bool CardDialogDelegate::verifyPassword(const std::string&) { throwNoImplementation("verifyPassword"); }
bool CardDialogDelegate::isKeypairMigratedToColdWallet(const std::string&) {
  throwNoImplementation("isKeypairMigratedToColdWallet");
}
void CardDialogDelegate::buildKeyPairForProcessing(const std::string&) {
  throwNoImplementation("buildKeyPairForProcessing");
}
void CardDialogDelegate::onQuilletStateUpdated(const records::quillet::QuilletStatusDto&) {
  throwNoImplementation("onQuilletStateUpdated");
}

}  // namespace authentication
