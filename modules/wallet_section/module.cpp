#include "modules/wallet_section/module.h"

#include <string>
#include <utility>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "modules/main_module/io_interface.h"
#include "modules/wallet_section/activity/controller.h"
#include "modules/wallet_section/add_account_popup/io_interface.h"
#include "modules/wallet_section/collectibles/details_controller.h"
#include "modules/wallet_section/controller.h"
#include "modules/wallet_section/dapp_connection/controller.h"
#include "modules/wallet_section/filter.h"
#include "modules/wallet_section/overview/module.h"
#include "modules/wallet_section/view.h"
#include "services/connector/service.h"
#include "services/wallet_connect/controller.h"
#include "services/wallet_connect/service.h"
#include "services/wallet_account/service.h"

namespace wallet_section {

Module::Module(main_module::AccessInterface& delegate, Services services, const SubModuleFactory& factory)
    : m_delegate(delegate), m_services(std::move(services)) {
  const Services& s = m_services;
  m_controller = std::make_unique<Controller>(*this, s.settings, s.walletAccount, s.currency, s.network);
  m_accountsModule = factory.accounts(*this, s);
  m_allTokensModule = factory.allTokens(*this, s);
  m_tokenSelectorModule = factory.tokenSelector(*this, s);
  m_tokenSelectorModule->borrowTokenGroups(m_allTokensModule->tokenGroupsLender());
  m_allCollectiblesModule = factory.allCollectibles(*this, s);
  m_assetsModule = factory.assets(*this, s);
  m_assetsViewModule = factory.assetsView(*this, s);
  m_sendModule = factory.send(*this, s);
  m_sendNewModule = factory.sendNew(*this, s);
  m_savedAddressesModule = factory.savedAddresses(*this, s);
  m_followingAddressesModule = factory.followingAddresses(*this, s);
  m_buySellCryptoModule = factory.buySellCrypto(*this, s);
  m_overviewModule = std::make_unique<wallet_overview::Module>(*this, s.events, *m_controller, s.token);
  m_networksModule = factory.networks(*this, s);
  auto activityController = [&s] {
    return std::make_unique<wallet_activity::Controller>(s.currency, s.token, s.savedAddress, s.network, s.events);
  };
  m_activityController = activityController();
  m_tmpActivityController0 = activityController();
  m_tmpActivityController1 = activityController();
  m_collectibleDetailsController = std::make_unique<wallet_collectibles::DetailsController>(s.network, s.events);
  m_filter = std::make_unique<Filter>(*m_controller);
  m_walletConnectService = std::make_shared<wallet_connect::Service>(s.events, s.threadpool, s.settings, s.transaction);
  m_walletConnectController =
      std::make_unique<wallet_connect::Controller>(m_walletConnectService, s.walletAccount, s.events);
  m_dappsConnectorService = std::make_shared<connector::Service>(s.events, s.threadpool);
  m_dappsConnectorController = std::make_unique<dapps_connector::Controller>(m_dappsConnectorService, s.events);
  m_view.make(
      *this, View::Controllers{m_activityController.get(), m_tmpActivityController0.get(),
                               m_tmpActivityController1.get(), m_collectibleDetailsController.get(),
                               m_walletConnectController.get(), m_dappsConnectorController.get()});
}

Module::~Module() { destroy(); }

void Module::destroy() {
  // The handlers go first: none may reach a sub-module or the view being released.
  m_subscriptions.reset();
  m_accountsModule.reset();
  m_allTokensModule.reset();
  m_allCollectiblesModule.reset();
  m_assetsModule.reset();
  m_assetsViewModule.reset();
  m_tokenSelectorModule.reset();
  m_savedAddressesModule.reset();
  m_followingAddressesModule.reset();
  m_buySellCryptoModule.reset();
  m_sendModule.reset();
  m_sendNewModule.reset();
  m_view.release();
  m_activityController.reset();
  m_tmpActivityController0.reset();
  m_tmpActivityController1.reset();
  m_collectibleDetailsController.reset();
  if (m_addAccountModule) m_addAccountModule->destroy();
  m_addAccountModule.reset();
  if (m_keypairImportModule) m_keypairImportModule->destroy();
  m_keypairImportModule.reset();
  // The overview and networks modules, the filter and the controller are released
  // with the rest of what the section holds.
  m_overviewModule.reset();
  m_networksModule.reset();
  m_filter.reset();
  m_walletConnectController.reset();
  m_walletConnectService.reset();
  m_dappsConnectorController.reset();
  m_dappsConnectorService.reset();
  m_controller.reset();
}

void Module::load() {
  m_view.show("walletSection");
  subscribeToEvents();
  m_view->load();
  for (SubModule* sub : {m_accountsModule.get(), m_allTokensModule.get(), m_allCollectiblesModule.get(),
                         m_assetsModule.get(), m_assetsViewModule.get(), m_tokenSelectorModule.get(),
                         m_savedAddressesModule.get(), m_followingAddressesModule.get(), m_buySellCryptoModule.get()})
    sub->load();
  m_overviewModule->load();
  m_sendModule->load();
  m_sendNewModule->load();
  m_networksModule->load();
  m_walletConnectController->init();
  m_dappsConnectorService->init();
}

std::vector<SubModule*> Module::awaitedSubModules() const {
  return {m_accountsModule.get(),         m_allTokensModule.get(),    m_allCollectiblesModule.get(),
          m_assetsModule.get(),           m_savedAddressesModule.get(), m_followingAddressesModule.get(),
          m_buySellCryptoModule.get()};
}

// Completes the section when every awaited sub-module has loaded. A report that
// comes after the completion (a sub-module loading again, a second send module's
// report) changes nothing: the main module is told once, and the filter and the
// accounts are not read a second time.
void Module::checkSubmodulesLoaded() {
  if (m_moduleLoaded || !m_filter) return;
  for (SubModule* sub : awaitedSubModules())
    if (!sub->isLoaded()) return;
  if (!m_overviewModule->isLoaded() || !m_sendModule->isLoaded() || !m_sendNewModule->isLoaded() ||
      !m_networksModule->isLoaded())
    return;
  setTotalCurrencyBalance();
  m_filter->updateNetworks();
  // The header starts on the first account, not in all-accounts mode, so the filter starts
  // on that account alone, as a click on its row sets it: every account under one
  // account's name would show the total of all as that account's balance.
  const std::vector<std::string> shown = getNonHiddenWalletAddresses();
  if (!m_overviewModule->getIsAllAccounts() && !shown.empty()) {
    setFilterAddress(QString::fromStdString(shown.front()));
  } else {
    m_filter->setAddresses(shown);
    refreshFilter();
  }
  m_accountsModule->loadAllWalletAccounts();
  m_moduleLoaded = true;
  m_delegate.walletSectionDidLoad();
  m_view->setWalletReady();
}

void Module::reloadAccountTokens() {
  m_view->setIsAccountTokensReloading(true);
  if (m_services.walletAccount) m_services.walletAccount->refreshWalletData();
}

}  // namespace wallet_section
