/*
 * Gives every operation of the interface a default body that raises an error naming it, so an
 * implementation overrides just the operations it answers, and a call to another one fails loudly
 * instead of passing unnoticed.
 */
#include "modules/wallet_section/accounts/io_interface.h"

#include "core/errors.h"

namespace wallet_section::accounts {
// The error names this operation "delete", a C++ keyword that cannot serve as a method name.
void AccessInterface::destroy() { throwNoImplementation("delete"); }
void AccessInterface::load() { throwNoImplementation("load"); }
// Has no return statement, so it relies on throwNoImplementation never coming back;
// getWalletAccountAsJson does the same.
bool AccessInterface::isLoaded() const { throwNoImplementation("isLoaded"); }
void AccessInterface::deleteAccount(const std::string&, const std::string&) { throwNoImplementation("deleteAccount"); }
void AccessInterface::loadAllWalletAccounts() { throwNoImplementation("loadAllWalletAccounts"); }
void AccessInterface::filterChanged(const std::vector<std::int64_t>&) { throwNoImplementation("filterChanged"); }
void AccessInterface::updateAccount(const std::string&, const std::string&, const std::string&, const std::string&) {
  throwNoImplementation("updateAccount");
}
std::string AccessInterface::getWalletAccountAsJson(const std::string&) {
  throwNoImplementation("getWalletAccountAsJson");
}
void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }
void AccessInterface::updateWatchAccountHiddenFromTotalBalance(const std::string&, bool) {
  throwNoImplementation("updateWatchAccountHiddenFromTotalBalance");
}

}  // namespace wallet_section::accounts
