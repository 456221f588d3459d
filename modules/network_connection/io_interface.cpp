#include "modules/network_connection/io_interface.h"

#include <string>

#include "core/errors.h"

namespace network_connection_module {
void AccessInterface::destroy() { throwNoImplementation("delete"); }
void AccessInterface::load() { throwNoImplementation("load"); }
bool AccessInterface::isLoaded() const { throwNoImplementation("isLoaded"); }
void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }
void AccessInterface::networkConnectionStatusUpdate(const QString&, bool, qlonglong, const QString&, qlonglong) {
  throwNoImplementation("networkConnectionStatusUpdate");
}
void AccessInterface::refreshBlockchainValues() { throwNoImplementation("refreshBlockchainValues"); }
void AccessInterface::refreshMarketValues() { throwNoImplementation("refreshMarketValues"); }
void AccessInterface::refreshCollectiblesValues() { throwNoImplementation("refreshCollectiblesValues"); }
void AccessInterface::onUnsupportedCollectibleChainsLoaded(const std::vector<std::int64_t>&) {
  throwNoImplementation("onUnsupportedCollectibleChainsLoaded");
}

}  // namespace network_connection_module
