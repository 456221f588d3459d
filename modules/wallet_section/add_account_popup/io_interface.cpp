#include "modules/wallet_section/add_account_popup/io_interface.h"

#include "modules/wallet_section/no_implementation.h"

namespace add_account {

using wallet_section::raiseNoImplementation;

void AccessInterface::destroy() { raiseNoImplementation("delete"); }
QVariant AccessInterface::getModuleAsVariant() const { raiseNoImplementation("getModuleAsVariant"); }
void AccessInterface::loadForAddingAccount(bool) { raiseNoImplementation("loadForAddingAccount"); }
void AccessInterface::loadForEditingAccount(const QString&) { raiseNoImplementation("loadForEditingAccount"); }
void AccessInterface::changeSelectedOrigin(const QString&) { raiseNoImplementation("changeSelectedOrigin"); }

}  // namespace add_account
