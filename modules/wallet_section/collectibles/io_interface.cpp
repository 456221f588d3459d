/*
 * Gives the operations of the module interface default bodies that fail loudly, each passing its
 * own name to throwNoImplementation. A concrete module overrides what it supports; an operation it
 * leaves out still compiles and links, and the gap shows only when something calls it. No state is
 * kept here, and the parameters stay unnamed because the bodies ignore them.
 */
#include "modules/wallet_section/collectibles/io_interface.h"

#include "core/errors.h"

namespace wallet_collectibles {

// The bodies with a result have no return statement: they rely on throwNoImplementation leaving by
// exception, since running off the end of a non-void function is undefined.
QVariant AccessInterface::getAllCollectiblesModel() const { throwNoImplementation("getAllCollectiblesModel"); }
void AccessInterface::refreshNetworks() { throwNoImplementation("refreshNetworks"); }
void AccessInterface::refreshWalletAccounts() { throwNoImplementation("refreshWalletAccounts"); }
void AccessInterface::updateCollectiblePreferences(const QString&) {
  throwNoImplementation("updateCollectiblePreferences");
}
QString AccessInterface::getCollectiblePreferencesJson() { throwNoImplementation("getCollectiblePreferencesJson"); }
void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }
bool AccessInterface::getCollectibleGroupByCommunity() const {
  throwNoImplementation("getCollectibleGroupByCommunity");
}
bool AccessInterface::toggleCollectibleGroupByCommunity() {
  throwNoImplementation("toggleCollectibleGroupByCommunity");
}
bool AccessInterface::getCollectibleGroupByCollection() const {
  throwNoImplementation("getCollectibleGroupByCollection");
}
bool AccessInterface::toggleCollectibleGroupByCollection() {
  throwNoImplementation("toggleCollectibleGroupByCollection");
}
void AccessInterface::setSelectedAccount(const std::string&) { throwNoImplementation("setSelectedAccount"); }
CreatedSelector AccessInterface::createCollectiblesSelectorModel() {
  throwNoImplementation("createCollectiblesSelectorModel");
}
void AccessInterface::releaseCollectiblesSelectorModel(qlonglong) {
  throwNoImplementation("releaseCollectiblesSelectorModel");
}
void AccessInterface::refreshCollectiblesSelectorModels() {
  throwNoImplementation("refreshCollectiblesSelectorModels");
}

}  // namespace wallet_collectibles
