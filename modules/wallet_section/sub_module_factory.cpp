#include "modules/wallet_section/sub_module_factory.h"

#include "modules/wallet_section/all_tokens/all_tokens_sub_module.h"
#include "modules/wallet_section/io_interface.h"
#include "modules/wallet_section/sub_module_adapters.h"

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
  f.tokenSelector = standIn(nullptr);
  f.allCollectibles = standIn(&AccessInterface::allCollectiblesModuleDidLoad);
  f.assets = standIn(&AccessInterface::assetsModuleDidLoad);
  f.assetsView = standIn(nullptr);
  f.send = standIn(&AccessInterface::sendModuleDidLoad);
  f.sendNew = standIn(&AccessInterface::sendModuleDidLoad);
  f.savedAddresses = standIn(&AccessInterface::savedAddressesModuleDidLoad);
  f.followingAddresses = standIn(&AccessInterface::followingAddressesModuleDidLoad);
  f.buySellCrypto = standIn(&AccessInterface::buySellCryptoModuleDidLoad);
  f.networks = networksSubModule();
  return f;
}

}  // namespace wallet_section
