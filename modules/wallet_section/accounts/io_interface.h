// What the accounts view asks of the accounts module, and what the wallet section
// calls on it. An operation the object does not answer raises "No implementation
// available" naming it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wallet_section::accounts {

class AccessInterface {
 public:
  virtual ~AccessInterface() = default;

  virtual void destroy();
  virtual void load();
  virtual bool isLoaded() const;
  // The password authorises the deletion; it is never kept nor logged.
  virtual void deleteAccount(const std::string& address, const std::string& password);
  virtual void loadAllWalletAccounts();
  virtual void filterChanged(const std::vector<std::int64_t>& chainIds);
  virtual void updateAccount(const std::string& address, const std::string& accountName, const std::string& colorId,
                             const std::string& emoji);
  virtual std::string getWalletAccountAsJson(const std::string& address);
  virtual void viewDidLoad();
  virtual void updateWatchAccountHiddenFromTotalBalance(const std::string& address, bool hideFromTotalBalance);
};

}  // namespace wallet_section::accounts
