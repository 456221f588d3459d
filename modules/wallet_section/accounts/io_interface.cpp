#include "modules/wallet_section/accounts/io_interface.h"

#include "core/errors.h"

namespace wallet_section::accounts {
namespace {

[[noreturn]] void noImplementation(const char* operation) {
  throw ValueError(std::string("No implementation available: ") + operation);
}

}  // namespace

void AccessInterface::destroy() { noImplementation("delete"); }
void AccessInterface::load() { noImplementation("load"); }
bool AccessInterface::isLoaded() const { noImplementation("isLoaded"); }
void AccessInterface::deleteAccount(const std::string&, const std::string&) { noImplementation("deleteAccount"); }
void AccessInterface::loadAllWalletAccounts() { noImplementation("loadAllWalletAccounts"); }
void AccessInterface::filterChanged(const std::vector<std::int64_t>&) { noImplementation("filterChanged"); }
void AccessInterface::updateAccount(const std::string&, const std::string&, const std::string&, const std::string&) {
  noImplementation("updateAccount");
}
std::string AccessInterface::getWalletAccountAsJson(const std::string&) {
  noImplementation("getWalletAccountAsJson");
}
void AccessInterface::viewDidLoad() { noImplementation("viewDidLoad"); }
void AccessInterface::updateWatchAccountHiddenFromTotalBalance(const std::string&, bool) {
  noImplementation("updateWatchAccountHiddenFromTotalBalance");
}

}  // namespace wallet_section::accounts
