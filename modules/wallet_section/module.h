// The wallet section module: the main window's wallet section. It owns the section's
// view (QML: walletSection), its controller and account and chain filter, its
// overview module and the twelve other sub-modules made through the factory, follows
// the wallet events on the event bus to keep them current, and tells the main module
// once when the whole section has loaded. Its log topic is "wallet-section-module".
#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <string>
#include <vector>

#include "modules/keypair_import/io_interface.h"
#include "modules/wallet_section/io_interface.h"
#include "modules/wallet_section/services.h"
#include "modules/wallet_section/shown_view.h"
#include "modules/wallet_section/sub_module_factory.h"

class EventSubscriptions;
namespace main_module { class AccessInterface; }
namespace add_account { class AccessInterface; }
namespace connector { class Service; }
namespace dapps_connector { class Controller; }
namespace wallet_activity { class Controller; }
namespace wallet_collectibles { class DetailsController; }
namespace wallet_connect { class Controller; class Service; }
namespace wallet_overview { class Module; }

namespace wallet_section {

class Controller;
class Filter;
class View;

class Module : public AccessInterface, public keypair_import::Owner {
 public:
  Module(main_module::AccessInterface& delegate, Services services, const SubModuleFactory& factory);
  ~Module() override;

  // Releases the sub-modules, the view and the subscriptions; the module answers
  // nothing afterwards. Running it twice is harmless.
  void destroy() override;
  void load() override;
  bool isLoaded() const override { return m_moduleLoaded; }

  void setFilterAddress(const QString& address) override;
  void setFilterAllAddresses() override;
  void updateCurrency(const QString& currency) override;
  QString getCurrentCurrency() const override;
  void setTotalCurrencyBalance() override;
  std::shared_ptr<wallet_common::CurrencyAmount> getCurrencyAmount(double amount,
                                                                   const QString& tokenKey) const override;

  void viewDidLoad() override { checkSubmodulesLoaded(); }
  void accountsModuleDidLoad() override { checkSubmodulesLoaded(); }
  void allTokensModuleDidLoad() override { checkSubmodulesLoaded(); }
  void allCollectiblesModuleDidLoad() override { checkSubmodulesLoaded(); }
  void assetsModuleDidLoad() override { checkSubmodulesLoaded(); }
  void networksModuleDidLoad() override { checkSubmodulesLoaded(); }
  void savedAddressesModuleDidLoad() override { checkSubmodulesLoaded(); }
  void followingAddressesModuleDidLoad() override { checkSubmodulesLoaded(); }
  void buySellCryptoModuleDidLoad() override { checkSubmodulesLoaded(); }
  void sendModuleDidLoad() override { checkSubmodulesLoaded(); }
  void overviewModuleDidLoad() override { checkSubmodulesLoaded(); }

  // Each discards an open popup, then starts a new add-account module for adding an
  // account or for editing the one of the address.
  void runAddAccountPopup(bool addingWatchOnlyAccount) override;
  void runEditAccountPopup(const QString& address) override;
  QVariant getAddAccountModule() const override;
  void onAddAccountModuleLoaded() override;
  // With a popup open: the view is told, the module deleted and forgotten.
  void destroyAddAccountPopup() override;
  // With the filter on one account of a keypair: a new keypair import popup for that
  // keypair, starting at the choice of the import method.
  void runKeypairImportPopup() override;
  QVariant getKeypairImportModule() const override;
  void onKeypairImportModuleLoaded() override;
  // With a popup open: the view is told, the module forgotten at once and deleted once
  // the caller has returned.
  void destroyKeypairImportPopup() override;

  bool hasPairedDevices() const override;
  QString getRpcStats() const override;
  void resetRpcStats() override;
  bool canProfileProveOwnershipOfProvidedAddresses(const QString& addressesJson) const override;
  void reloadAccountTokens() override;
  bool isChecksumValidForAddress(const QString& address) const override;

  View* view() const { return m_view.get(); }
  const Filter& filter() const { return *m_filter; }
  wallet_overview::Module* overviewModule() const { return m_overviewModule.get(); }
  wallet_activity::Controller* activityController() const { return m_activityController.get(); }
  add_account::AccessInterface* addAccountModule() const { return m_addAccountModule.get(); }
  keypair_import::AccessInterface* keypairImportModule() const { return m_keypairImportModule.get(); }

 private:
  void subscribeToEvents();
  void checkSubmodulesLoaded();
  // Discards an open popup and starts a new add-account module; none without the
  // wallet account service.
  add_account::AccessInterface* newAddAccountModule();
  // The addresses of the wallet accounts not hidden from the total, in position order.
  std::vector<std::string> getNonHiddenWalletAddresses() const;
  void notifyFilterChanged();
  void propagateFilter();
  void refreshFilter();
  // The sub-modules the section waits for, in the order it asks them.
  std::vector<SubModule*> awaitedSubModules() const;

  main_module::AccessInterface& m_delegate;
  Services m_services;
  bool m_moduleLoaded = false;
  std::unique_ptr<Controller> m_controller;
  ShownView<View> m_view;
  std::unique_ptr<Filter> m_filter;
  std::unique_ptr<SubModule> m_accountsModule;
  std::unique_ptr<SubModule> m_allTokensModule;
  std::unique_ptr<SubModule> m_allCollectiblesModule;
  std::unique_ptr<SubModule> m_assetsModule;
  std::unique_ptr<SubModule> m_assetsViewModule;
  std::unique_ptr<SubModule> m_tokenSelectorModule;
  std::unique_ptr<SubModule> m_sendModule;
  std::unique_ptr<SubModule> m_sendNewModule;
  std::unique_ptr<SubModule> m_savedAddressesModule;
  std::unique_ptr<SubModule> m_followingAddressesModule;
  std::unique_ptr<SubModule> m_buySellCryptoModule;
  std::unique_ptr<wallet_overview::Module> m_overviewModule;
  std::unique_ptr<SubModule> m_networksModule;
  std::shared_ptr<wallet_connect::Service> m_walletConnectService;
  std::unique_ptr<wallet_connect::Controller> m_walletConnectController;
  std::shared_ptr<connector::Service> m_dappsConnectorService;
  std::unique_ptr<dapps_connector::Controller> m_dappsConnectorController;
  std::unique_ptr<wallet_activity::Controller> m_activityController;
  std::unique_ptr<wallet_collectibles::DetailsController> m_collectibleDetailsController;
  std::unique_ptr<wallet_activity::Controller> m_tmpActivityController0;
  std::unique_ptr<wallet_activity::Controller> m_tmpActivityController1;
  // Present while the add-account popup is open.
  std::unique_ptr<add_account::AccessInterface> m_addAccountModule;
  // Present while the keypair import popup is open.
  std::unique_ptr<keypair_import::AccessInterface> m_keypairImportModule;
  // Last, so that no handler outlives what it uses.
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace wallet_section
