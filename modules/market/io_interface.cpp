#include "modules/market/io_interface.h"

#include <string>

#include "core/errors.h"

namespace market_module {
namespace {

[[noreturn]] void noImplementation(const char* operation) {
  throw ValueError(std::string("No implementation available: ") + operation);
}

}  // namespace

void AccessInterface::load() { noImplementation("load"); }
bool AccessInterface::isLoaded() const { noImplementation("isLoaded"); }
void AccessInterface::viewDidLoad() { noImplementation("viewDidLoad"); }
bool AccessInterface::getMarketLeaderboardLoading() const { noImplementation("getMarketLeaderboardLoading"); }
std::int64_t AccessInterface::getTotalMarketLeaderboardModelCount() const {
  noImplementation("getTotalMarketLeaderboardModelCount");
}
std::int64_t AccessInterface::getCurrentPage() const { noImplementation("getCurrentPage"); }
QString AccessInterface::getMarketLeaderboardError() const { noImplementation("getMarketLeaderboardError"); }
AccessInterface::DataSource AccessInterface::getMarketLeaderboardDataSource() {
  noImplementation("getMarketLeaderboardDataSource");
}
void AccessInterface::loadPage() { noImplementation("loadPage"); }
void AccessInterface::updatePage() { noImplementation("updatePage"); }
void AccessInterface::requestMarketTokenPage(std::int64_t, std::int64_t, std::int64_t) {
  noImplementation("requestMarketTokenPage");
}
void AccessInterface::unsubscribeFromUpdates() { noImplementation("unsubscribeFromUpdates"); }

}  // namespace market_module
