#include "modules/wallet_section/collectibles/io_interface.h"

#include "modules/wallet_section/no_implementation.h"

namespace wallet_collectibles {

using wallet_section::raiseNoImplementation;

QVariant AccessInterface::getAllCollectiblesModel() const { raiseNoImplementation("getAllCollectiblesModel"); }
void AccessInterface::refreshNetworks() { raiseNoImplementation("refreshNetworks"); }
void AccessInterface::refreshWalletAccounts() { raiseNoImplementation("refreshWalletAccounts"); }
void AccessInterface::updateCollectiblePreferences(const QString&) {
  raiseNoImplementation("updateCollectiblePreferences");
}
QString AccessInterface::getCollectiblePreferencesJson() { raiseNoImplementation("getCollectiblePreferencesJson"); }
void AccessInterface::viewDidLoad() { raiseNoImplementation("viewDidLoad"); }
bool AccessInterface::getCollectibleGroupByCommunity() const {
  raiseNoImplementation("getCollectibleGroupByCommunity");
}
void AccessInterface::toggleCollectibleGroupByCommunity() {
  raiseNoImplementation("toggleCollectibleGroupByCommunity");
}
bool AccessInterface::getCollectibleGroupByCollection() const {
  raiseNoImplementation("getCollectibleGroupByCollection");
}
void AccessInterface::toggleCollectibleGroupByCollection() {
  raiseNoImplementation("toggleCollectibleGroupByCollection");
}
void AccessInterface::setSelectedAccount(const std::string&) { raiseNoImplementation("setSelectedAccount"); }
QVariant AccessInterface::createCollectiblesSelectorModel() {
  raiseNoImplementation("createCollectiblesSelectorModel");
}
void AccessInterface::releaseCollectiblesSelectorModel(const QVariant&) {
  raiseNoImplementation("releaseCollectiblesSelectorModel");
}
void AccessInterface::refreshCollectiblesSelectorModels() {
  raiseNoImplementation("refreshCollectiblesSelectorModels");
}

}  // namespace wallet_collectibles
