#include "modules/wallet_section/followed_addresses/io_interface.h"

#include "modules/wallet_section/no_implementation.h"

namespace wallet_followed_addresses {

using wallet_section::raiseNoImplementation;

void AccessInterface::viewDidLoad() { raiseNoImplementation("viewDidLoad"); }
void AccessInterface::loadFollowingAddresses(const std::string&) { raiseNoImplementation("loadFollowingAddresses"); }
void AccessInterface::fetchFollowingAddresses(const QString&) { raiseNoImplementation("fetchFollowingAddresses"); }
std::int64_t AccessInterface::getTotalFollowingCount() const { raiseNoImplementation("getTotalFollowingCount"); }

}  // namespace wallet_followed_addresses
