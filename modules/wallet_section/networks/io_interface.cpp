/*
 * Gives the networks interface bodies that throw, so that a partial implementation, such as a test
 * double, builds and then fails with the operation's name when a call reaches one it left out.
 */
#include "modules/wallet_section/networks/io_interface.h"

#include <string>

#include "core/errors.h"

namespace wallet_networks {
void AccessInterface::load() { throwNoImplementation("load"); }
// There is no return statement, so throwNoImplementation must not return: running off the end of a
// function with a result is undefined behaviour. The same holds for getNetworksDataSource.
bool AccessInterface::isLoaded() const { throwNoImplementation("isLoaded"); }
void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }
void AccessInterface::toggleTestNetworksEnabled() { throwNoImplementation("toggleTestNetworksEnabled"); }
void AccessInterface::setNetworksState(const std::vector<std::int64_t>&, bool) {
  throwNoImplementation("setNetworksState");
}
void AccessInterface::refreshNetworks() { throwNoImplementation("refreshNetworks"); }
void AccessInterface::setNetworkActive(std::int64_t, bool) { throwNoImplementation("setNetworkActive"); }
void AccessInterface::updateNetworkEndPointValues(std::int64_t, const QString&, const QString&) {
  throwNoImplementation("updateNetworkEndPointValues");
}
void AccessInterface::fetchChainIdForUrl(const QString&, bool) { throwNoImplementation("fetchChainIdForUrl"); }
void AccessInterface::chainIdFetchedForUrl(const QString&, std::int64_t, bool, bool) {
  throwNoImplementation("chainIdFetchedForUrl");
}
NetworksDataSource AccessInterface::getNetworksDataSource() { throwNoImplementation("getNetworksDataSource"); }

}  // namespace wallet_networks
