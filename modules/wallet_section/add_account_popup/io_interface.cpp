/*
 * Supplies a throwing body for each operation of the interface, so a derived module has to
 * override the ones that are really called. The methods are not pure virtual: a forgotten override
 * still compiles and shows up only as an exception at the first call. The operation names are
 * string literals, which a rename of a method does not update.
 */
#include "modules/wallet_section/add_account_popup/io_interface.h"

#include "core/errors.h"

namespace add_account {

// The name reported is "delete", a C++ keyword that cannot name a method, so a search for destroy
// in the logs would miss it. Deleting the object does not come through here; that runs the virtual
// destructor.
void AccessInterface::destroy() { throwNoImplementation("delete"); }
// There is no return statement: the bodies with a result rely on throwNoImplementation never
// returning, since running off the end of a non-void function is undefined behaviour.
QVariant AccessInterface::getModuleAsVariant() const { throwNoImplementation("getModuleAsVariant"); }
void AccessInterface::loadForAddingAccount(bool) { throwNoImplementation("loadForAddingAccount"); }
void AccessInterface::loadForEditingAccount(const QString&) { throwNoImplementation("loadForEditingAccount"); }
void AccessInterface::changeSelectedOrigin(const QString&) { throwNoImplementation("changeSelectedOrigin"); }
void AccessInterface::changeDerivationPath(const QString&) { throwNoImplementation("changeDerivationPath"); }
void AccessInterface::resetDerivationPath() { throwNoImplementation("resetDerivationPath"); }
void AccessInterface::changeWatchOnlyAccountAddress(const QString&) {
  throwNoImplementation("changeWatchOnlyAccountAddress");
}
void AccessInterface::finalizeAction() { throwNoImplementation("finalizeAction"); }
// The parameters are unnamed and unread, so neither password nor pin can end up in the error text.
void AccessInterface::onUserAuthenticated(const QString&, const QString&, const QString&) { throwNoImplementation("onUserAuthenticated"); }
void AccessInterface::closeAddAccountPopup() { throwNoImplementation("closeAddAccountPopup"); }
void AccessInterface::onBackActionClicked() { throwNoImplementation("onBackActionClicked"); }
void AccessInterface::onPrimaryActionClicked() { throwNoImplementation("onPrimaryActionClicked"); }
void AccessInterface::onSecondaryActionClicked() { throwNoImplementation("onSecondaryActionClicked"); }
void AccessInterface::onTertiaryActionClicked() { throwNoImplementation("onTertiaryActionClicked"); }
void AccessInterface::onQuaternaryActionClicked() { throwNoImplementation("onQuaternaryActionClicked"); }
void AccessInterface::onCancelActionClicked() { throwNoImplementation("onCancelActionClicked"); }
QString AccessInterface::getSeedPhrase() const { throwNoImplementation("getSeedPhrase"); }
bool AccessInterface::validSeedPhrase(const QString&) { throwNoImplementation("validSeedPhrase"); }
void AccessInterface::changeSeedPhrase(const QString&) { throwNoImplementation("changeSeedPhrase"); }
void AccessInterface::changePrivateKey(const QString&) { throwNoImplementation("changePrivateKey"); }
void AccessInterface::changeSelectedDerivedAddress(const QString&) {
  throwNoImplementation("changeSelectedDerivedAddress");
}
void AccessInterface::authenticateForEditingDerivationPath() {
  throwNoImplementation("authenticateForEditingDerivationPath");
}
void AccessInterface::startScanningForActivity() { throwNoImplementation("startScanningForActivity"); }
// The base raises here too; the false for a failed call is something an override has to provide.
bool AccessInterface::isChecksumValidForAddress(const QString&) { throwNoImplementation("isChecksumValidForAddress"); }
// As with the two capacities below, an override must turn a failed call into 0 itself, because
// this body yields no number at all.
std::int64_t AccessInterface::remainingAccountCapacity() { throwNoImplementation("remainingAccountCapacity"); }
std::int64_t AccessInterface::remainingKeypairCapacity() { throwNoImplementation("remainingKeypairCapacity"); }
std::int64_t AccessInterface::remainingWatchOnlyAccountCapacity() {
  throwNoImplementation("remainingWatchOnlyAccountCapacity");
}
void AccessInterface::buildNewSeedPhraseKeypairAndAddItToOrigin() {
  throwNoImplementation("buildNewSeedPhraseKeypairAndAddItToOrigin");
}
void AccessInterface::buildNewPrivateKeyKeypairAndAddItToOrigin() {
  throwNoImplementation("buildNewPrivateKeyKeypairAndAddItToOrigin");
}
// A caller sees false only from an override; from this body it gets the exception.
bool AccessInterface::createNewMasterKey() { throwNoImplementation("createNewMasterKey"); }

}  // namespace add_account
