// The accounts part of the Settings wallet page: keeps its view's two lists (every
// account by position, and the accounts grouped by keypair with balances, the
// watch-only ones last) current from the wallet account service's events, and makes
// the page's changes: an account's name, colour and emoji, deleting an account or a
// whole keypair (with the password), renaming a keypair, storing a new order and
// hiding a watch-only account from the total. It owns the owned-collectibles
// controller of the user's own accounts.
#pragma once

#include <QVariant>

#include <cstdint>
#include <memory>
#include <string>

#include "core/events/event_subscriptions.h"

class EventEmitter;
namespace network { class Service; }
namespace wallet_account { class Service; }
namespace wallet_collectibles { class CollectiblesController; }

namespace profile_section::wallet::accounts {

class View;

// What the module reports to the page that holds it.
class Delegate {
 public:
  virtual ~Delegate() = default;
  virtual void accountsModuleDidLoad() = 0;
};

class Module {
 public:
  // The request id of this page's owned-collectibles requests. The contacts page's
  // showcase (1) and the wallet (2) ask with their own: the answers come back by request
  // id alone, so a shared one would hand each controller the other's pages.
  static constexpr std::int32_t kCollectiblesRequestId = 3;

  // Without the wallet account service the lists stay empty and every change is refused.
  Module(Delegate& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<wallet_account::Service> walletAccountService,
         std::shared_ptr<network::Service> networkService);
  ~Module();

  // Follows the wallet's events, then loads the view (which reports loaded).
  void load();
  bool isLoaded() const { return m_moduleLoaded; }
  // The page's shut-down: the subscriptions end, the view and the collectibles go.
  void destroy();
  void viewDidLoad();
  QVariant getModuleAsVariant() const { return m_viewVariant; }
  QVariant getCollectiblesModel() const;
  View* view() const { return m_view.get(); }

  // Builds both lists anew from the service, keeping the selection where it still is.
  void refreshWalletAccounts();
  void updateAccount(const std::string& address, const std::string& accountName, const std::string& colorId,
                     const std::string& emoji);
  void deleteAccount(const std::string& address, const std::string& password);
  void deleteKeypair(const std::string& keyUid, const std::string& password);
  void renameKeypair(const std::string& keyUid, const std::string& name);
  // The rows are those of the list as last filled (position order); the backend gets
  // the positions of the two accounts there, which need not be 0, 1, 2…
  void moveAccountFinally(std::int64_t fromRow, std::int64_t toRow);
  void updateWatchAccountHiddenFromTotalBalance(const std::string& address, bool hideFromTotalBalance);

 private:
  void subscribe();
  void refreshBalances(const std::vector<std::string>& addresses);
  void failed(const char* operation, const std::string& error);
  bool testNetworks() const;

  Delegate& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<network::Service> m_networkService;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  std::unique_ptr<wallet_collectibles::CollectiblesController> m_collectiblesController;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
  bool m_moduleLoaded = false;
};

}  // namespace profile_section::wallet::accounts
