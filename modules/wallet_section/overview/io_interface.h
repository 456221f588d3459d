// What the wallet section asks of the overview module (the header of the wallet
// page), in interface order. Every operation's base body raises ValueError "No
// implementation available" naming it; the overview module implements them all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wallet_overview {

class AccessInterface {
 public:
  virtual ~AccessInterface() = default;

  virtual void load();                                                   // 1
  virtual bool isLoaded() const;                                         // 2
  virtual void viewDidLoad();                                            // 3
  virtual void filterChanged(const std::vector<std::string>& addresses,
                             const std::vector<std::int64_t>& chainIds);  // 4
  // Only stored: the view follows at the next filter change.
  virtual void setIsAllAccounts(bool isAllAccounts);                     // 5
  virtual bool getIsAllAccounts() const;                                 // 6
};

}  // namespace wallet_overview
