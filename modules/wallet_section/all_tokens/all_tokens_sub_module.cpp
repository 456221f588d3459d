// The all-tokens module as the wallet section drives it (sub_module.h).
#include "modules/wallet_section/all_tokens/module.h"
#include "modules/wallet_section/filter.h"
#include "modules/wallet_section/io_interface.h"
#include "modules/wallet_section/services.h"
#include "modules/wallet_section/sub_module.h"

namespace all_tokens {

namespace {

// Owns the module by value and passes the section's calls on to it.
class AllTokensSubModule : public wallet_section::SubModule {
 public:
  AllTokensSubModule(wallet_section::AccessInterface& section, const wallet_section::Services& services)
      : m_module(section, services.events, services.token, services.currency, services.settings,
                 services.communityTokens) {}
  // Runs while m_module is still whole; its own destructor follows.
  ~AllTokensSubModule() override { m_module.destroy(); }

  void load() override { m_module.load(); }
  bool isLoaded() const override { return m_module.isLoaded(); }
  // Only the filter's addresses go further.
  void filterChanged(const wallet_section::Filter& filter) override { m_module.filterChanged(filter.addresses()); }
  // Points into this object, so a borrower must not use it after the submodule is gone.
  Module* tokenGroupsLender() override { return &m_module; }

 private:
  Module m_module;
};

}  // namespace

}  // namespace all_tokens

wallet_section::SubModuleMaker wallet_section::allTokensSubModule() {
  using all_tokens::AllTokensSubModule;
  // Captures nothing: the services are looked at when the maker is called, not when it is handed
  // out.
  return [](wallet_section::AccessInterface& section,
            const wallet_section::Services& services) -> std::unique_ptr<wallet_section::SubModule> {
    // The community tokens service is not tested, because the controller works without it and then
    // gives empty descriptions.
    if (!services.token || !services.currency || !services.settings)
      return std::make_unique<wallet_section::StandInSubModule>(section,
                                                                &wallet_section::AccessInterface::allTokensModuleDidLoad);
    return std::make_unique<AllTokensSubModule>(section, services);
  };
}
