// The wallet section's accounts: the accounts model behind "walletSectionAccounts",
// one row per wallet account with its balance in the user's currency over the
// chains of the section's filter, kept in step with the wallet account service's
// events. Renames, deletions and the hide-from-total switch go from QML to the
// service; the rows follow when the service announces the change.
#pragma once

#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/wallet_section/accounts/io_interface.h"
#include "modules/wallet_section/accounts/item.h"
#include "modules/wallet_section/shown_view.h"

class EventEmitter;
class EventSubscriptions;
namespace currency { class Service; }
namespace network { class Service; }
namespace wallet_account { class Service; }
namespace wallet_section { class AccessInterface; }

namespace wallet_section::accounts {

class Controller;
class View;

class Module : public AccessInterface {
 public:
  Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<wallet_account::Service> walletAccountService,
         std::shared_ptr<network::Service> networkService, std::shared_ptr<currency::Service> currencyService);
  ~Module() override;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  // Releases the view and every subscription; no handler runs after it.
  void destroy() override;
  // Publishes the view, reports the module loaded, then follows the events.
  void load() override;
  bool isLoaded() const override { return m_moduleLoaded; }
  void deleteAccount(const std::string& address, const std::string& password) override;
  void loadAllWalletAccounts() override;
  void filterChanged(const std::vector<std::int64_t>& chainIds) override;
  // An address the service does not hold is logged and changes nothing.
  void updateAccount(const std::string& address, const std::string& accountName, const std::string& colorId,
                     const std::string& emoji) override;
  std::string getWalletAccountAsJson(const std::string& address) override;
  void viewDidLoad() override;
  void updateWatchAccountHiddenFromTotalBalance(const std::string& address, bool hideFromTotalBalance) override;

  // For tests and the section; null once destroyed.
  View* view() const { return m_view.get(); }
  const QVariant& viewVariant() const { return m_view.variant(); }
  const std::vector<std::int64_t>& chainIds() const { return m_chainIds; }

 private:
  // Items of the accounts of those addresses (every wallet account without a list).
  std::vector<ItemRef> buildItems(const std::optional<std::vector<std::string>>& addresses) const;
  void addOrUpdateItems(const std::string& address);
  void refreshBalances();
  void refreshPositions();
  void applyHiddenFlag(const records::accounts::WalletAccountDto& account);
  void removeAccount(const records::accounts::WalletAccountDto& account);
  void subscribe();

  wallet_section::AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  wallet_section::ShownView<View> m_view;
  std::unique_ptr<Controller> m_controller;
  bool m_moduleLoaded = false;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::vector<std::int64_t> m_chainIds;
  // Last, so that the handlers go before what they use.
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace wallet_section::accounts
