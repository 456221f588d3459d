// What the wallet section asks of one of its sub-modules: loading, whether it has
// loaded, and the filter changes handed to it. A sub-module overrides the hooks it
// follows; the others do nothing, so one seam serves all twelve kinds and a module
// built elsewhere is plugged in through a small adapter. The makers the section
// builds its sub-modules with are declared here too, once: each sub-module folder
// defines its own, and the factory (sub_module_factory.h) reaches them only here.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace all_tokens {
class Module;
}

namespace wallet_section {

class AccessInterface;
class Filter;
struct Services;

class SubModule {
 public:
  virtual ~SubModule() = default;

  virtual void load() = 0;
  virtual bool isLoaded() const = 0;

  // The section's account and chain filter changed: each sub-module that follows it
  // reads what it needs (the accounts module the chains, the all tokens module the
  // addresses, the assets view both, the send module the addresses and whether the
  // filter changed since it was last told).
  virtual void filterChanged(const Filter& filter) { (void)filter; }
  // The accounts module: the first read of all accounts once the section has loaded.
  virtual void loadAllWalletAccounts() {}
  // The all collectibles module.
  virtual void setSelectedAccount(const std::string& address) { (void)address; }
  virtual void refreshWalletAccounts() {}
  // The all tokens module lends its token-group models to the token selector, which
  // pages, pins and searches through them.
  virtual all_tokens::Module* tokenGroupsLender() { return nullptr; }
  virtual void borrowTokenGroups(all_tokens::Module* lender) { (void)lender; }
};

// Makes one sub-module for the section (its delegate) from the services. A section
// handed only some services (the main module's own tests) gets a stand-in in place of
// a module that would call one it lacks.
using SubModuleMaker = std::function<std::unique_ptr<SubModule>(AccessInterface& section, const Services& services)>;

// A sub-module that only loads: its load marks it loaded and then reports through
// `report` (none for the modules the section does not await).
class StandInSubModule : public SubModule {
 public:
  using Report = void (AccessInterface::*)();
  StandInSubModule(AccessInterface& section, Report report) : m_section(section), m_report(report) {}
  void load() override;
  bool isLoaded() const override { return m_loaded; }

 private:
  AccessInterface& m_section;
  Report m_report;
  bool m_loaded = false;
};

// The makers the program uses, one per sub-module, each defined in its sub-module's
// folder (the send, collectibles, saved and followed addresses and buying crypto
// adapters in dispatch_sub_modules.cpp, the accounts and networks ones in
// sub_module_adapters.cpp).
SubModuleMaker accountsSubModule();
SubModuleMaker allTokensSubModule();
SubModuleMaker tokenSelectorSubModule();
SubModuleMaker allCollectiblesSubModule();
SubModuleMaker assetsSubModule();
SubModuleMaker assetsViewSubModule();
SubModuleMaker sendSubModule();
SubModuleMaker sendNewSubModule();
SubModuleMaker savedAddressesSubModule();
SubModuleMaker followingAddressesSubModule();
SubModuleMaker buySellCryptoSubModule();
SubModuleMaker networksSubModule();

}  // namespace wallet_section
