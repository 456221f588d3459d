#include "modules/wallet_section/networks/io_interface.h"

#include <string>

#include "core/errors.h"

namespace wallet_networks {
namespace {
[[noreturn]] void noImplementation(const char* operation) {
  throw ValueError(std::string("No implementation available: ") + operation);
}
}  // namespace

void AccessInterface::load() { noImplementation("load"); }
bool AccessInterface::isLoaded() const { noImplementation("isLoaded"); }
void AccessInterface::viewDidLoad() { noImplementation("viewDidLoad"); }
void AccessInterface::toggleTestNetworksEnabled() { noImplementation("toggleTestNetworksEnabled"); }
void AccessInterface::setNetworksState(const std::vector<std::int64_t>&, bool) { noImplementation("setNetworksState"); }
void AccessInterface::refreshNetworks() { noImplementation("refreshNetworks"); }
void AccessInterface::setNetworkActive(std::int64_t, bool) { noImplementation("setNetworkActive"); }
void AccessInterface::updateNetworkEndPointValues(std::int64_t, const QString&, const QString&) {
  noImplementation("updateNetworkEndPointValues");
}
void AccessInterface::fetchChainIdForUrl(const QString&, bool) { noImplementation("fetchChainIdForUrl"); }
void AccessInterface::chainIdFetchedForUrl(const QString&, std::int64_t, bool, bool) {
  noImplementation("chainIdFetchedForUrl");
}
NetworksDataSource AccessInterface::getNetworksDataSource() { noImplementation("getNetworksDataSource"); }

}  // namespace wallet_networks
