// The Settings wallet page: its accounts part (the keypairs and accounts with their
// order, names and balances), the collectibles of the user's own accounts, the keypair
// import popup opened from the page (importing a keypair's keys, or exporting
// keystores to another device), whether other devices are paired, the setting that
// applies keypair migrations by itself, the backend's RPC statistics and a refetch of
// the transaction history. It counts as loaded once its accounts part has loaded.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>

#include "core/events/event_subscriptions.h"
#include "modules/keypair_import/io_interface.h"
#include "modules/profile_section/sub_module.h"
#include "modules/profile_section/wallet/accounts/module.h"

class EventEmitter;
namespace accounts { class Service; }
namespace devices { class Service; }
namespace network { class Service; }
namespace settings { class Service; }
namespace wallet_account { class Service; }
namespace keypair_import { class Module; }

namespace profile_section {
class AccessInterface;
}

namespace profile_section::wallet {

class View;

class Module : public SubModule, public keypair_import::Owner, public accounts::Delegate {
 public:
  // Any service may be absent: the page then shows nothing of it and changes nothing.
  Module(AccessInterface& section, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<::accounts::Service> accountsService,
         std::shared_ptr<wallet_account::Service> walletAccountService,
         std::shared_ptr<settings::Service> settingsService, std::shared_ptr<network::Service> networkService,
         std::shared_ptr<devices::Service> devicesService);
  ~Module() override;

  void load() override;
  bool isLoaded() const override { return m_moduleLoaded; }
  void destroy() override;
  QVariant getModuleAsVariant() const override { return m_viewVariant; }

  void accountsModuleDidLoad() override;
  QVariant getAccountsModule() const;
  QVariant getCollectiblesModel() const;
  accounts::Module* accountsModule() const { return m_accountsModule.get(); }

  // Opens the popup in one of its six modes (1 to 6); another mode is refused and logged.
  // A popup still open is closed first.
  void runKeypairImportPopup(const QString& keyUid, qlonglong mode);
  QVariant getKeypairImportModule() const;
  void onKeypairImportModuleLoaded() override;
  void destroyKeypairImportPopup() override;

  // Asked of the backend every time.
  bool hasPairedDevices() const;
  QString getRpcStats() const;
  void resetRpcStats();
  void refetchTxHistory();
  bool getAutoApplyKeypairMigrations() const;
  void setAutoApplyKeypairMigrations(bool value);

 private:
  AccessInterface& m_section;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<::accounts::Service> m_accountsService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<devices::Service> m_devicesService;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  std::unique_ptr<accounts::Module> m_accountsModule;
  std::unique_ptr<keypair_import::Module> m_keypairImportModule;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
  bool m_moduleLoaded = false;
};

}  // namespace profile_section::wallet
