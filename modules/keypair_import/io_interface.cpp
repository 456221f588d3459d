/*
 * Raises through throwNoImplementation, with the operation's name, for each AccessInterface
 * operation that an implementation has not overridden. The operations are virtual but not pure, so
 * a class that overrides only some of them still compiles, and a missing override shows up when it
 * is first called. An operation added to the interface needs a body here as well, or the program
 * does not link.
 */
#include "modules/keypair_import/io_interface.h"

#include "core/errors.h"

namespace keypair_import {

// The text passed is "delete", not the method's name, so look for that word when tracing this
// error.
void AccessInterface::destroy() { throwNoImplementation("delete"); }
void AccessInterface::load(const QString&, ImportOption) { throwNoImplementation("load"); }
void AccessInterface::closeKeypairImportPopup() { throwNoImplementation("closeKeypairImportPopup"); }
// The bodies with a result have no return statement, so throwNoImplementation must not come back:
// running off the end of a non-void function is undefined behaviour.
QVariant AccessInterface::getModuleAsVariant() const { throwNoImplementation("getModuleAsVariant"); }
void AccessInterface::onBackActionClicked() { throwNoImplementation("onBackActionClicked"); }
void AccessInterface::onPrimaryActionClicked() { throwNoImplementation("onPrimaryActionClicked"); }
void AccessInterface::onSecondaryActionClicked() { throwNoImplementation("onSecondaryActionClicked"); }
void AccessInterface::onCancelActionClicked() { throwNoImplementation("onCancelActionClicked"); }
void AccessInterface::onAuthenticationRequest() { throwNoImplementation("onAuthenticationRequest"); }
void AccessInterface::onUserAuthenticated(const QString&) { throwNoImplementation("onUserAuthenticated"); }
void AccessInterface::changePrivateKey(const QString&) { throwNoImplementation("changePrivateKey"); }
void AccessInterface::changeSeedPhrase(const QString&) { throwNoImplementation("changeSeedPhrase"); }
bool AccessInterface::validSeedPhrase(const QString&) { throwNoImplementation("validSeedPhrase"); }
void AccessInterface::onAddressDetailsFetched(const std::vector<wallet_account::DerivedAddressDto>&,
                                              const std::string&) {
  throwNoImplementation("onAddressDetailsFetched");
}
const shared_models::KeyPairItem& AccessInterface::getSelectedKeypair() const { throwNoImplementation("getSelectedKeypair"); }
void AccessInterface::clearSelectedKeypair() { throwNoImplementation("clearSelectedKeypair"); }
void AccessInterface::setConnectionString(const QString&) { throwNoImplementation("setConnectionString"); }
void AccessInterface::setSelectedKeyPairByKeyUid(const QString&) { throwNoImplementation("setSelectedKeyPairByKeyUid"); }
void AccessInterface::generateConnectionStringForExporting() {
  throwNoImplementation("generateConnectionStringForExporting");
}
QString AccessInterface::validateConnectionString(const QString&) const {
  throwNoImplementation("validateConnectionString");
}

}  // namespace keypair_import
