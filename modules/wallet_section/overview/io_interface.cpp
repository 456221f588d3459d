#include "modules/wallet_section/overview/io_interface.h"

#include "core/errors.h"

namespace wallet_overview {
namespace {
[[noreturn]] void noImplementation(const char* operation) {
  throw ValueError(std::string("No implementation available: ") + operation);
}
}  // namespace

void AccessInterface::load() { noImplementation("load"); }
bool AccessInterface::isLoaded() const { noImplementation("isLoaded"); }
void AccessInterface::viewDidLoad() { noImplementation("viewDidLoad"); }
void AccessInterface::filterChanged(const std::vector<std::string>&, const std::vector<std::int64_t>&) {
  noImplementation("filterChanged");
}
void AccessInterface::setIsAllAccounts(bool) { noImplementation("setIsAllAccounts"); }
bool AccessInterface::getIsAllAccounts() const { noImplementation("getIsAllAccounts"); }

}  // namespace wallet_overview
