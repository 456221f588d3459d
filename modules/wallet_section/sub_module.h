// What the wallet section asks of one of its sub-modules: loading, whether it has
// loaded, and the filter changes handed to it. A sub-module overrides the hooks it
// follows; the others do nothing, so one seam serves all twelve kinds and a module
// built elsewhere is plugged in through a small adapter (sub_module_factory.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace all_tokens {
class Module;
}

namespace wallet_section {

class SubModule {
 public:
  virtual ~SubModule() = default;

  virtual void load() = 0;
  virtual bool isLoaded() const = 0;

  // The accounts module: the filter's chains, and the first read of all accounts
  // once the section has loaded.
  virtual void filterChanged(const std::vector<std::int64_t>& chainIds) { (void)chainIds; }
  virtual void loadAllWalletAccounts() {}
  // The all tokens module: the filter's addresses.
  virtual void filterChanged(const std::vector<std::string>& addresses) { (void)addresses; }
  // The assets view module: both lists.
  virtual void filterChanged(const std::vector<std::string>& addresses, const std::vector<std::int64_t>& chainIds) {
    (void)addresses;
    (void)chainIds;
  }
  // The send module: the addresses and whether the filter changed since it was last told.
  virtual void filterChanged(const std::vector<std::string>& addresses, bool changed) {
    (void)addresses;
    (void)changed;
  }
  // The assets module: only that it changed.
  virtual void filterChanged() {}
  // The all collectibles module.
  virtual void setSelectedAccount(const std::string& address) { (void)address; }
  virtual void refreshWalletAccounts() {}
  // The all tokens module lends its token-group models to the token selector, which
  // pages, pins and searches through them.
  virtual all_tokens::Module* tokenGroupsLender() { return nullptr; }
  virtual void borrowTokenGroups(all_tokens::Module* lender) { (void)lender; }
};

}  // namespace wallet_section
