// The all collectibles module of the wallet section (QML:
// walletSectionAllCollectibles): the collectibles the wallet's accounts own on the
// current chains, narrowed to the account the section selects.
#pragma once

#include <cstdint>

#include <map>
#include <memory>

#include "modules/wallet_section/shown_view.h"
#include "modules/wallet_section/collectibles/io_interface.h"

class EventEmitter;
class EventSubscriptions;
namespace collectible { class Service; }
namespace network { class Service; }
namespace settings { class Service; }
namespace wallet_account { class Service; }
namespace wallet_section { class AccessInterface; }
namespace bridge { class CollectiblesSelectorModel; }

namespace wallet_collectibles {

class CollectiblesController;
class Controller;
class View;

class Module : public AccessInterface {
 public:
  Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<collectible::Service> collectibleService, std::shared_ptr<network::Service> networkService,
         std::shared_ptr<wallet_account::Service> walletAccountService,
         std::shared_ptr<settings::Service> settingsService);
  ~Module() override;

  // The wallet's owned-collectibles requests; the profile section's controllers use 1 and 3.
  static constexpr std::int32_t kRequestId = 2;

  // Deletes the view and its variant, stops the collectibles timer and deletes the
  // collectibles controller; the event handlers stop first.
  void destroy() override;
  void load() override;
  bool isLoaded() const override { return m_moduleLoaded; }
  QVariant getAllCollectiblesModel() const override;
  void refreshNetworks() override { refreshWalletAccounts(); }
  void refreshWalletAccounts() override;
  QString getCollectiblePreferencesJson() override;
  void viewDidLoad() override;
  bool getCollectibleGroupByCommunity() const override;
  bool getCollectibleGroupByCollection() const override;
  void updateCollectiblePreferences(const QString& preferencesJson) override;
  bool toggleCollectibleGroupByCommunity() override;
  bool toggleCollectibleGroupByCollection() override;
  void setSelectedAccount(const std::string& address) override;
  // A new selector fed with the current collectibles, kept under the next id (from 0,
  // never reused) until it is released.
  CreatedSelector createCollectiblesSelectorModel() override;
  void releaseCollectiblesSelectorModel(qlonglong id) override;
  // Every live selector takes the collectibles as they now are, one source for all.
  void refreshCollectiblesSelectorModels() override;
  const std::map<qlonglong, std::shared_ptr<bridge::CollectiblesSelectorModel>>& selectorModels() const {
    return m_selectorModels;
  }

  View* view() const { return m_view.get(); }
  CollectiblesController* collectiblesController() const { return m_collectiblesController.get(); }

 private:
  wallet_section::AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  wallet_section::ShownView<View> m_view;
  std::unique_ptr<Controller> m_controller;
  std::unique_ptr<CollectiblesController> m_collectiblesController;
  bool m_moduleLoaded = false;
  // Released by deleteLater: QML may still be inside a handler of the selector.
  std::map<qlonglong, std::shared_ptr<bridge::CollectiblesSelectorModel>> m_selectorModels;
  qlonglong m_nextSelectorModelId = 0;
  // Last: no handler outlives what it uses.
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace wallet_collectibles
