#include "modules/wallet_section/buy_sell/io_interface.h"

#include "modules/wallet_section/no_implementation.h"

namespace wallet_buy_sell {

using wallet_section::raiseNoImplementation;

void AccessInterface::fetchProviders() { raiseNoImplementation("fetchProviders"); }
void AccessInterface::fetchProviderUrl(const QString&, const QString&, const QString&) {
  raiseNoImplementation("fetchProviderUrl");
}
void AccessInterface::updateRampProviders(const std::vector<ramp::CryptoRampDto>&) {
  raiseNoImplementation("updateRampProviders");
}
void AccessInterface::onRampProviderUrlReady(const std::string&, const std::string&) {
  raiseNoImplementation("onRampProviderUrlReady");
}
void AccessInterface::viewDidLoad() { raiseNoImplementation("viewDidLoad"); }

}  // namespace wallet_buy_sell
