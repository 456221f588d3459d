#include "modules/wallet_section/io_interface.h"

#include "core/errors.h"

namespace wallet_section {
namespace {
[[noreturn]] void noImplementation(const char* operation) {
  throw ValueError(std::string("No implementation available: ") + operation);
}
}  // namespace

void AccessInterface::destroy() { noImplementation("delete"); }
void AccessInterface::load() { noImplementation("load"); }
bool AccessInterface::isLoaded() const { noImplementation("isLoaded"); }
void AccessInterface::setFilterAddress(const QString&) { noImplementation("setFilterAddress"); }
void AccessInterface::setFilterAllAddresses() { noImplementation("setFilterAllAddresses"); }
void AccessInterface::updateCurrency(const QString&) { noImplementation("updateCurrency"); }
QString AccessInterface::getCurrentCurrency() const { noImplementation("getCurrentCurrency"); }
void AccessInterface::setTotalCurrencyBalance() { noImplementation("setTotalCurrencyBalance"); }
std::shared_ptr<wallet_common::CurrencyAmount> AccessInterface::getCurrencyAmount(double, const QString&) const {
  noImplementation("getCurrencyAmount");
}
void AccessInterface::viewDidLoad() { noImplementation("viewDidLoad"); }
void AccessInterface::accountsModuleDidLoad() { noImplementation("accountsModuleDidLoad"); }
void AccessInterface::allTokensModuleDidLoad() { noImplementation("allTokensModuleDidLoad"); }
void AccessInterface::allCollectiblesModuleDidLoad() { noImplementation("allCollectiblesModuleDidLoad"); }
void AccessInterface::assetsModuleDidLoad() { noImplementation("assetsModuleDidLoad"); }
void AccessInterface::networksModuleDidLoad() { noImplementation("networksModuleDidLoad"); }
void AccessInterface::savedAddressesModuleDidLoad() { noImplementation("savedAddressesModuleDidLoad"); }
void AccessInterface::followingAddressesModuleDidLoad() { noImplementation("followingAddressesModuleDidLoad"); }
void AccessInterface::buySellCryptoModuleDidLoad() { noImplementation("buySellCryptoModuleDidLoad"); }
void AccessInterface::sendModuleDidLoad() { noImplementation("sendModuleDidLoad"); }
void AccessInterface::overviewModuleDidLoad() { noImplementation("overviewModuleDidLoad"); }
void AccessInterface::runAddAccountPopup(bool) { noImplementation("runAddAccountPopup"); }
void AccessInterface::runEditAccountPopup(const QString&) { noImplementation("runEditAccountPopup"); }
QVariant AccessInterface::getAddAccountModule() const { noImplementation("getAddAccountModule"); }
void AccessInterface::onAddAccountModuleLoaded() { noImplementation("onAddAccountModuleLoaded"); }
void AccessInterface::destroyAddAccountPopup() { noImplementation("destroyAddAccountPopup"); }
void AccessInterface::fetchDecodedTxData(const QString&, const QString&) { noImplementation("fetchDecodedTxData"); }
void AccessInterface::runKeypairImportPopup() { noImplementation("runKeypairImportPopup"); }
QVariant AccessInterface::getKeypairImportModule() const { noImplementation("getKeypairImportModule"); }
void AccessInterface::onKeypairImportModuleLoaded() { noImplementation("onKeypairImportModuleLoaded"); }
void AccessInterface::destroyKeypairImportPopup() { noImplementation("destroyKeypairImportPopup"); }
bool AccessInterface::hasPairedDevices() const { noImplementation("hasPairedDevices"); }
QString AccessInterface::getRpcStats() const { noImplementation("getRpcStats"); }
void AccessInterface::resetRpcStats() { noImplementation("resetRpcStats"); }
bool AccessInterface::canProfileProveOwnershipOfProvidedAddresses(const QString&) const {
  noImplementation("canProfileProveOwnershipOfProvidedAddresses");
}
void AccessInterface::reloadAccountTokens() { noImplementation("reloadAccountTokens"); }
bool AccessInterface::isChecksumValidForAddress(const QString&) const { noImplementation("isChecksumValidForAddress"); }

}  // namespace wallet_section
