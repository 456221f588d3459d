#include "modules/wallet_section/sub_module_factory.h"

#include "modules/wallet_section/io_interface.h"

namespace wallet_section {

void StandInSubModule::load() {
  // Set before reporting, so that a section asking isLoaded from inside its callback already gets
  // true; a null report is skipped.
  m_loaded = true;
  if (m_report) (m_section.*m_report)();
}

SubModuleFactory defaultSubModules() {
  SubModuleFactory f;
  f.accounts = accountsSubModule();
  f.allTokens = allTokensSubModule();
  f.tokenSelector = tokenSelectorSubModule();
  f.allCollectibles = allCollectiblesSubModule();
  f.assets = assetsSubModule();
  f.assetsView = assetsViewSubModule();
  f.send = sendSubModule();
  f.sendNew = sendNewSubModule();
  f.savedAddresses = savedAddressesSubModule();
  f.followingAddresses = followingAddressesSubModule();
  f.buySellCrypto = buySellCryptoSubModule();
  f.networks = networksSubModule();
  return f;
}

}  // namespace wallet_section
