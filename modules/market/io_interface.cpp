#include "modules/market/io_interface.h"

#include <string>

#include "core/errors.h"

namespace market_module {
// The name is a hand-written string, so a renamed method needs its text changed too.
void AccessInterface::load() { throwNoImplementation("load"); }
bool AccessInterface::isLoaded() const { throwNoImplementation("isLoaded"); }
void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }
bool AccessInterface::getMarketLeaderboardLoading() const { throwNoImplementation("getMarketLeaderboardLoading"); }
// There is no return statement because throwNoImplementation does not come back.
std::int64_t AccessInterface::getTotalMarketLeaderboardModelCount() const {
  throwNoImplementation("getTotalMarketLeaderboardModelCount");
}
std::int64_t AccessInterface::getCurrentPage() const { throwNoImplementation("getCurrentPage"); }
QString AccessInterface::getMarketLeaderboardError() const { throwNoImplementation("getMarketLeaderboardError"); }
AccessInterface::DataSource AccessInterface::getMarketLeaderboardDataSource() {
  throwNoImplementation("getMarketLeaderboardDataSource");
}
void AccessInterface::loadPage() { throwNoImplementation("loadPage"); }
void AccessInterface::updatePage(const std::vector<std::int64_t>&) { throwNoImplementation("updatePage"); }
void AccessInterface::requestMarketTokenPage(std::int64_t, std::int64_t, std::int64_t) {
  throwNoImplementation("requestMarketTokenPage");
}
void AccessInterface::unsubscribeFromUpdates() { throwNoImplementation("unsubscribeFromUpdates"); }
QString AccessInterface::getCurrencySymbol() const { throwNoImplementation("getCurrencySymbol"); }
void AccessInterface::refreshCurrencySymbol() { throwNoImplementation("refreshCurrencySymbol"); }

}  // namespace market_module
