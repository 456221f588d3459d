#include "modules/wallet_section/io_interface.h"

#include "modules/wallet_section/no_implementation.h"

namespace wallet_section {

void AccessInterface::destroy() { raiseNoImplementation("delete"); }
void AccessInterface::load() { raiseNoImplementation("load"); }
bool AccessInterface::isLoaded() const { raiseNoImplementation("isLoaded"); }
void AccessInterface::setFilterAddress(const QString&) { raiseNoImplementation("setFilterAddress"); }
void AccessInterface::setFilterAllAddresses() { raiseNoImplementation("setFilterAllAddresses"); }
void AccessInterface::updateCurrency(const QString&) { raiseNoImplementation("updateCurrency"); }
QString AccessInterface::getCurrentCurrency() const { raiseNoImplementation("getCurrentCurrency"); }
void AccessInterface::setTotalCurrencyBalance() { raiseNoImplementation("setTotalCurrencyBalance"); }
std::shared_ptr<wallet_common::CurrencyAmount> AccessInterface::getCurrencyAmount(double, const QString&) const {
  raiseNoImplementation("getCurrencyAmount");
}
void AccessInterface::viewDidLoad() { raiseNoImplementation("viewDidLoad"); }
void AccessInterface::accountsModuleDidLoad() { raiseNoImplementation("accountsModuleDidLoad"); }
void AccessInterface::allTokensModuleDidLoad() { raiseNoImplementation("allTokensModuleDidLoad"); }
void AccessInterface::allCollectiblesModuleDidLoad() { raiseNoImplementation("allCollectiblesModuleDidLoad"); }
void AccessInterface::assetsModuleDidLoad() { raiseNoImplementation("assetsModuleDidLoad"); }
void AccessInterface::networksModuleDidLoad() { raiseNoImplementation("networksModuleDidLoad"); }
void AccessInterface::savedAddressesModuleDidLoad() { raiseNoImplementation("savedAddressesModuleDidLoad"); }
void AccessInterface::followingAddressesModuleDidLoad() { raiseNoImplementation("followingAddressesModuleDidLoad"); }
void AccessInterface::buySellCryptoModuleDidLoad() { raiseNoImplementation("buySellCryptoModuleDidLoad"); }
void AccessInterface::sendModuleDidLoad() { raiseNoImplementation("sendModuleDidLoad"); }
void AccessInterface::overviewModuleDidLoad() { raiseNoImplementation("overviewModuleDidLoad"); }
void AccessInterface::runAddAccountPopup(bool) { raiseNoImplementation("runAddAccountPopup"); }
void AccessInterface::runEditAccountPopup(const QString&) { raiseNoImplementation("runEditAccountPopup"); }
QVariant AccessInterface::getAddAccountModule() const { raiseNoImplementation("getAddAccountModule"); }
void AccessInterface::onAddAccountModuleLoaded() { raiseNoImplementation("onAddAccountModuleLoaded"); }
void AccessInterface::destroyAddAccountPopup() { raiseNoImplementation("destroyAddAccountPopup"); }
void AccessInterface::fetchDecodedTxData(const QString&, const QString&) { raiseNoImplementation("fetchDecodedTxData"); }
void AccessInterface::runKeypairImportPopup() { raiseNoImplementation("runKeypairImportPopup"); }
QVariant AccessInterface::getKeypairImportModule() const { raiseNoImplementation("getKeypairImportModule"); }
void AccessInterface::onKeypairImportModuleLoaded() { raiseNoImplementation("onKeypairImportModuleLoaded"); }
void AccessInterface::destroyKeypairImportPopup() { raiseNoImplementation("destroyKeypairImportPopup"); }
bool AccessInterface::hasPairedDevices() const { raiseNoImplementation("hasPairedDevices"); }
QString AccessInterface::getRpcStats() const { raiseNoImplementation("getRpcStats"); }
void AccessInterface::resetRpcStats() { raiseNoImplementation("resetRpcStats"); }
bool AccessInterface::canProfileProveOwnershipOfProvidedAddresses(const QString&) const {
  raiseNoImplementation("canProfileProveOwnershipOfProvidedAddresses");
}
void AccessInterface::reloadAccountTokens() { raiseNoImplementation("reloadAccountTokens"); }
bool AccessInterface::isChecksumValidForAddress(const QString&) const { raiseNoImplementation("isChecksumValidForAddress"); }

}  // namespace wallet_section
