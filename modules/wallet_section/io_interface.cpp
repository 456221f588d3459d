/*
 * Supplies fallback bodies for the section's interface, each handing the operation's name to
 * throwNoImplementation. The operations are virtual but not pure, so a derived class still
 * compiles with an override left out, and the gap shows only when that operation is called.
 * Nothing here holds state or depends on call order. In Module the did-load reports all lead to
 * one completion check.
 */
#include "modules/wallet_section/io_interface.h"

#include "core/errors.h"

namespace wallet_section {

// The text says "delete" because that word is a C++ keyword and can't name the method. The base
// destructor doesn't call this; Module's destructor runs its own override.
void AccessInterface::destroy() { throwNoImplementation("delete"); }
void AccessInterface::load() { throwNoImplementation("load"); }
// No return statement follows, here or in the other bodies with a result: they rely on
// throwNoImplementation never returning, since running off the end would be undefined behaviour.
bool AccessInterface::isLoaded() const { throwNoImplementation("isLoaded"); }
void AccessInterface::setFilterAddress(const QString&) { throwNoImplementation("setFilterAddress"); }
void AccessInterface::setFilterAllAddresses() { throwNoImplementation("setFilterAllAddresses"); }
void AccessInterface::updateCurrency(const QString&) { throwNoImplementation("updateCurrency"); }
QString AccessInterface::getCurrentCurrency() const { throwNoImplementation("getCurrentCurrency"); }
void AccessInterface::setTotalCurrencyBalance() { throwNoImplementation("setTotalCurrencyBalance"); }
// The header only forward-declares CurrencyAmount, which is enough for a shared_ptr return type as
// long as no object is created here.
std::shared_ptr<wallet_common::CurrencyAmount> AccessInterface::getCurrencyAmount(double, const QString&) const {
  throwNoImplementation("getCurrencyAmount");
}
// The did-load reports don't say who has loaded; Module's overrides ask the sub-modules through
// isLoaded instead.
void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }
void AccessInterface::accountsModuleDidLoad() { throwNoImplementation("accountsModuleDidLoad"); }
void AccessInterface::allTokensModuleDidLoad() { throwNoImplementation("allTokensModuleDidLoad"); }
void AccessInterface::allCollectiblesModuleDidLoad() { throwNoImplementation("allCollectiblesModuleDidLoad"); }
void AccessInterface::assetsModuleDidLoad() { throwNoImplementation("assetsModuleDidLoad"); }
void AccessInterface::networksModuleDidLoad() { throwNoImplementation("networksModuleDidLoad"); }
void AccessInterface::savedAddressesModuleDidLoad() { throwNoImplementation("savedAddressesModuleDidLoad"); }
void AccessInterface::followingAddressesModuleDidLoad() { throwNoImplementation("followingAddressesModuleDidLoad"); }
void AccessInterface::buySellCryptoModuleDidLoad() { throwNoImplementation("buySellCryptoModuleDidLoad"); }
// One report serves two send modules, so a single call doesn't mean both are ready; Module checks
// each.
void AccessInterface::sendModuleDidLoad() { throwNoImplementation("sendModuleDidLoad"); }
void AccessInterface::overviewModuleDidLoad() { throwNoImplementation("overviewModuleDidLoad"); }
void AccessInterface::runAddAccountPopup(bool) { throwNoImplementation("runAddAccountPopup"); }
void AccessInterface::runEditAccountPopup(const QString&) { throwNoImplementation("runEditAccountPopup"); }
QVariant AccessInterface::getAddAccountModule() const { throwNoImplementation("getAddAccountModule"); }
void AccessInterface::onAddAccountModuleLoaded() { throwNoImplementation("onAddAccountModuleLoaded"); }
void AccessInterface::destroyAddAccountPopup() { throwNoImplementation("destroyAddAccountPopup"); }
void AccessInterface::fetchDecodedTxData(const QString&, const QString&) { throwNoImplementation("fetchDecodedTxData"); }
void AccessInterface::runKeypairImportPopup() { throwNoImplementation("runKeypairImportPopup"); }
QVariant AccessInterface::getKeypairImportModule() const { throwNoImplementation("getKeypairImportModule"); }
void AccessInterface::onKeypairImportModuleLoaded() { throwNoImplementation("onKeypairImportModuleLoaded"); }
void AccessInterface::destroyKeypairImportPopup() { throwNoImplementation("destroyKeypairImportPopup"); }
bool AccessInterface::hasPairedDevices() const { throwNoImplementation("hasPairedDevices"); }
QString AccessInterface::getRpcStats() const { throwNoImplementation("getRpcStats"); }
void AccessInterface::resetRpcStats() { throwNoImplementation("resetRpcStats"); }
// The name is passed as plain text, so renaming a method means changing its string too.
bool AccessInterface::canProfileProveOwnershipOfProvidedAddresses(const QString&) const {
  throwNoImplementation("canProfileProveOwnershipOfProvidedAddresses");
}
void AccessInterface::reloadAccountTokens() { throwNoImplementation("reloadAccountTokens"); }
bool AccessInterface::isChecksumValidForAddress(const QString&) const { throwNoImplementation("isChecksumValidForAddress"); }

}  // namespace wallet_section
