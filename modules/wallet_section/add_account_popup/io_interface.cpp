#include "modules/wallet_section/add_account_popup/io_interface.h"

#include "core/errors.h"

namespace add_account {

void AccessInterface::destroy() { throwNoImplementation("delete"); }
QVariant AccessInterface::getModuleAsVariant() const { throwNoImplementation("getModuleAsVariant"); }
void AccessInterface::loadForAddingAccount(bool) { throwNoImplementation("loadForAddingAccount"); }
void AccessInterface::loadForEditingAccount(const QString&) { throwNoImplementation("loadForEditingAccount"); }
void AccessInterface::changeSelectedOrigin(const QString&) { throwNoImplementation("changeSelectedOrigin"); }
void AccessInterface::changeDerivationPath(const QString&) { throwNoImplementation("changeDerivationPath"); }
void AccessInterface::resetDerivationPath() { throwNoImplementation("resetDerivationPath"); }
void AccessInterface::changeWatchOnlyAccountAddress(const QString&) {
  throwNoImplementation("changeWatchOnlyAccountAddress");
}
void AccessInterface::finalAction() { throwNoImplementation("finalAction"); }
void AccessInterface::onUserAuthenticated(const QString&) { throwNoImplementation("onUserAuthenticated"); }
void AccessInterface::closeAddAccountPopup() { throwNoImplementation("closeAddAccountPopup"); }

}  // namespace add_account
