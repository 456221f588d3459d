#include "modules/wallet_section/buy_sell/io_interface.h"

#include "core/errors.h"

namespace wallet_buy_sell {

void AccessInterface::fetchProviders() { throwNoImplementation("fetchProviders"); }
void AccessInterface::fetchProviderUrl(const QString&, const QString&, bool, const QString&, std::int64_t,
                                       const QString&) {
  throwNoImplementation("fetchProviderUrl");
}
void AccessInterface::updateRampProviders(const std::vector<ramp::CryptoRampDto>&) {
  throwNoImplementation("updateRampProviders");
}
void AccessInterface::onRampProviderUrlReady(const std::string&, const std::string&) {
  throwNoImplementation("onRampProviderUrlReady");
}
void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }

}  // namespace wallet_buy_sell
