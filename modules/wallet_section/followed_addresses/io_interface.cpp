/*
 * Gives each operation a body that throws with its own name, so a module that leaves one out still
 * compiles and fails when called.
 */
#include "modules/wallet_section/followed_addresses/io_interface.h"

#include "core/errors.h"

namespace wallet_followed_addresses {

void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }
void AccessInterface::loadFollowingAddresses(const std::string&) { throwNoImplementation("loadFollowingAddresses"); }
void AccessInterface::fetchFollowingAddresses(const QString&, const QString&, std::int64_t, std::int64_t) {
  throwNoImplementation("fetchFollowingAddresses");
}
// Needs no return value, because the call throws.
std::int64_t AccessInterface::getTotalFollowingCount() const { throwNoImplementation("getTotalFollowingCount"); }

}  // namespace wallet_followed_addresses
