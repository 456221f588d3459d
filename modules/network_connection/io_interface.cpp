#include "modules/network_connection/io_interface.h"

#include <string>

#include "core/errors.h"

namespace network_connection_module {
namespace {

[[noreturn]] void noImplementation(const char* operation) {
  throw ValueError(std::string("No implementation available: ") + operation);
}

}  // namespace

void AccessInterface::destroy() { noImplementation("delete"); }
void AccessInterface::load() { noImplementation("load"); }
bool AccessInterface::isLoaded() const { noImplementation("isLoaded"); }
void AccessInterface::viewDidLoad() { noImplementation("viewDidLoad"); }
void AccessInterface::networkConnectionStatusUpdate(const QString&, bool, qlonglong, const QString&, qlonglong) {
  noImplementation("networkConnectionStatusUpdate");
}
void AccessInterface::refreshBlockchainValues() { noImplementation("refreshBlockchainValues"); }
void AccessInterface::refreshMarketValues() { noImplementation("refreshMarketValues"); }
void AccessInterface::refreshCollectiblesValues() { noImplementation("refreshCollectiblesValues"); }
void AccessInterface::onUnsupportedCollectibleChainsLoaded(const std::vector<std::int64_t>&) {
  noImplementation("onUnsupportedCollectibleChainsLoaded");
}

}  // namespace network_connection_module
