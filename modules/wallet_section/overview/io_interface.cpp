#include "modules/wallet_section/overview/io_interface.h"

#include "core/errors.h"

namespace wallet_overview {
void AccessInterface::load() { throwNoImplementation("load"); }
bool AccessInterface::isLoaded() const { throwNoImplementation("isLoaded"); }
void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }
void AccessInterface::filterChanged(const std::vector<std::string>&, const std::vector<std::int64_t>&) {
  throwNoImplementation("filterChanged");
}
void AccessInterface::setIsAllAccounts(bool) { throwNoImplementation("setIsAllAccounts"); }
bool AccessInterface::getIsAllAccounts() const { throwNoImplementation("getIsAllAccounts"); }

}  // namespace wallet_overview
