// What the network connection view and controller ask of the network connection
// module. An operation the object does not answer raises "No implementation
// available" naming it.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace network_connection_module {

class AccessInterface {
 public:
  virtual ~AccessInterface() = default;

  virtual void destroy();
  virtual void load();
  virtual bool isLoaded() const;
  virtual void viewDidLoad();
  virtual void networkConnectionStatusUpdate(const QString& website, bool completelyDown, qlonglong connectionState,
                                             const QString& chainIds, qlonglong lastCheckedAt);
  virtual void refreshBlockchainValues();
  virtual void refreshMarketValues();
  virtual void refreshCollectiblesValues();
  virtual void onUnsupportedCollectibleChainsLoaded(const std::vector<std::int64_t>& chainIds);
};

}  // namespace network_connection_module
