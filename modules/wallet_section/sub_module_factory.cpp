#include "modules/wallet_section/sub_module_factory.h"

#include "modules/wallet_section/all_tokens/all_tokens_sub_module.h"
#include "modules/wallet_section/assets/module.h"
#include "modules/wallet_section/assets_list/module.h"
#include "modules/wallet_section/dispatch_sub_modules.h"
#include "modules/wallet_section/io_interface.h"
#include "modules/wallet_section/sub_module_adapters.h"
#include "modules/wallet_section/token_selector/module.h"

namespace wallet_section {

void StandInSubModule::load() {
  m_loaded = true;
  if (m_report) (m_section.*m_report)();
}

SubModuleFactory::Maker standIn(StandInSubModule::Report report) {
  return [report](AccessInterface& section, const Services&) -> std::unique_ptr<SubModule> {
    return std::make_unique<StandInSubModule>(section, report);
  };
}

SubModuleFactory defaultSubModules() {
  SubModuleFactory f;
  f.accounts = accountsSubModule();
  f.allTokens = all_tokens::allTokensSubModule();
  f.tokenSelector = token_selector::subModuleMaker();
  f.allCollectibles = allCollectiblesSubModule();
  f.assets = assets::subModuleMaker();
  f.assetsView = assets_list::subModuleMaker();
  f.send = sendSubModule();
  f.sendNew = sendNewSubModule();
  f.savedAddresses = savedAddressesSubModule();
  f.followingAddresses = followingAddressesSubModule();
  f.buySellCrypto = buySellCryptoSubModule();
  f.networks = networksSubModule();
  return f;
}

}  // namespace wallet_section
