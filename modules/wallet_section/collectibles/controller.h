// The all collectibles module's controller: it reaches the wallet account, network,
// settings and collectible services for the module and follows the account and
// network events that change which collectibles are shown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class EventEmitter;
class EventSubscriptions;
namespace collectible { class Service; }
namespace network { class Service; }
namespace settings { class Service; }
namespace wallet_account { class Service; }

namespace wallet_collectibles {

class AccessInterface;

class Controller {
 public:
  Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
             std::shared_ptr<collectible::Service> collectibleService, std::shared_ptr<network::Service> networkService,
             std::shared_ptr<wallet_account::Service> walletAccountService,
             std::shared_ptr<settings::Service> settingsService);
  ~Controller();

  // "walletAccount/accountSaved" and "walletAccount/accountDeleted" refresh the
  // accounts, "walletAccount/networkEnabledUpdated" the networks.
  void init();

  std::vector<std::string> walletAddresses() const;
  std::vector<std::int64_t> currentChainIds() const;
  const network::Service& networkService() const { return *m_networkService; }
  bool groupByCommunity() const;
  bool groupByCollection() const;
  // "[]" when the read fails; until a read succeeds, no update is sent, so that a
  // list QML built on the empty answer never replaces the stored one.
  std::string collectiblePreferencesJson();
  bool updateCollectiblePreferences(const std::string& preferencesJson);
  // Saves the negation of the stored setting; true when it was saved.
  bool toggleGroupByCommunity();
  bool toggleGroupByCollection();

 private:
  AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<collectible::Service> m_collectibleService;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<settings::Service> m_settingsService;
  bool m_preferencesRead = false;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace wallet_collectibles
