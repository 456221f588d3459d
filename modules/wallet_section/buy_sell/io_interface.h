// What the wallet section, the buy/sell view and the module's event handlers ask of
// the buying crypto module, in interface order. Every operation's base body raises
// ValueError "No implementation available" naming it.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "modules/wallet_section/loadable_module.h"

namespace ramp { struct CryptoRampDto; }

namespace wallet_buy_sell {

class AccessInterface : public wallet_section::LoadableModule {
 public:
  virtual void fetchProviders();
  virtual void fetchProviderUrl(const QString& uuid, const QString& providerID, bool isRecurrent,
                                const QString& destinationAccountAddress, std::int64_t chainID, const QString& symbol);
  virtual void updateRampProviders(const std::vector<ramp::CryptoRampDto>& providers);
  virtual void onRampProviderUrlReady(const std::string& uuid, const std::string& url);
  virtual void viewDidLoad();
};

}  // namespace wallet_buy_sell
