// What the wallet section, the followed addresses view and the module's event handler
// ask of the followed addresses module, in interface order. Every operation's base
// body raises ValueError "No implementation available" naming it.
#pragma once

#include <QString>

#include <cstdint>
#include <string>

#include "modules/wallet_section/loadable_module.h"

namespace wallet_followed_addresses {

class AccessInterface : public wallet_section::LoadableModule {
 public:
  virtual void viewDidLoad();
  virtual void loadFollowingAddresses(const std::string& userAddress);
  virtual void fetchFollowingAddresses(const QString& userAddress, const QString& search, std::int64_t limit,
                                       std::int64_t offset);
  virtual std::int64_t getTotalFollowingCount() const;
};

}  // namespace wallet_followed_addresses
