// What the wallet section, the networks view and the networks controller ask of the
// networks submodule, in interface order. Every operation's base body raises ValueError
// "No implementation available" naming it; the networks module implements them all.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

#include "modules/wallet_section/networks/network_lists.h"

namespace wallet_networks {

class AccessInterface {
 public:
  virtual ~AccessInterface() = default;

  virtual void load();
  virtual bool isLoaded() const;
  virtual void viewDidLoad();
  virtual void toggleTestNetworksEnabled();
  virtual void setNetworksState(const std::vector<std::int64_t>& chainIds, bool enabled);
  virtual void refreshNetworks();
  virtual void setNetworkActive(std::int64_t chainId, bool active);
  virtual void updateNetworkEndPointValues(std::int64_t chainId, const QString& newMainRpcInput,
                                           const QString& newFailoverRpcUrl);
  virtual void fetchChainIdForUrl(const QString& url, bool isMainUrl);
  virtual void chainIdFetchedForUrl(const QString& url, std::int64_t chainId, bool success, bool isMainUrl);
  virtual NetworksDataSource getNetworksDataSource();
};

}  // namespace wallet_networks
