// The wallet section's accounts and networks sub-modules as the section drives them
// (sub_module.h): each adapter owns its module and hands on what the section tells it.
#include "modules/wallet_section/accounts/module.h"
#include "modules/wallet_section/filter.h"
#include "modules/wallet_section/io_interface.h"
#include "modules/wallet_section/networks/module.h"
#include "modules/wallet_section/services.h"
#include "modules/wallet_section/sub_module.h"

namespace wallet_section {

namespace {

class AccountsSubModule : public SubModule {
 public:
  AccountsSubModule(AccessInterface& section, const Services& services)
      : m_module(section, services.events, services.walletAccount, services.network, services.currency) {}
  ~AccountsSubModule() override { m_module.destroy(); }

  void load() override { m_module.load(); }
  bool isLoaded() const override { return m_module.isLoaded(); }
  void filterChanged(const Filter& filter) override { m_module.filterChanged(filter.chainIds()); }
  void loadAllWalletAccounts() override { m_module.loadAllWalletAccounts(); }

 private:
  accounts::Module m_module;
};

class NetworksSubModule : public SubModule {
 public:
  NetworksSubModule(AccessInterface& section, const Services& services)
      : m_module(section, services.events, services.network, services.walletAccount, services.settings) {}

  void load() override { m_module.load(); }
  bool isLoaded() const override { return m_module.isLoaded(); }

 private:
  wallet_networks::Module m_module;
};

}  // namespace

// A section handed only some services (the main module's own tests) gets the stand-in
// in place of a module that would call one it lacks.
SubModuleMaker accountsSubModule() {
  return [](AccessInterface& section, const Services& services) -> std::unique_ptr<SubModule> {
    if (!services.walletAccount || !services.network || !services.currency)
      return std::make_unique<StandInSubModule>(section, &AccessInterface::accountsModuleDidLoad);
    return std::make_unique<AccountsSubModule>(section, services);
  };
}

SubModuleMaker networksSubModule() {
  return [](AccessInterface& section, const Services& services) -> std::unique_ptr<SubModule> {
    if (!services.network || !services.walletAccount || !services.settings)
      return std::make_unique<StandInSubModule>(section, &AccessInterface::networksModuleDidLoad);
    return std::make_unique<NetworksSubModule>(section, services);
  };
}

}  // namespace wallet_section
