// The wallet account the browser works with: the first account in the user's order
// after load, another one chosen by address, and back to the first when the shown one
// leaves the wallet (then QML hears connectedAccountDeleted). Its balance follows the
// updates the wallet's own account list follows (balances rebuilt, market prices,
// currency formats, networks switched on or off).
#pragma once

#include <QVariant>

#include <cstdint>
#include <memory>
#include <string>

#include "core/events/event_subscriptions.h"
#include "modules/browser_section/current_account/view.h"

class EventEmitter;
namespace currency { class Service; }
namespace network { class Service; }
namespace token { class Service; }
namespace wallet_account { class Service; }

namespace browser_section::current_account {

class Controller;

class Module {
 public:
  Module(std::shared_ptr<EventEmitter> events, std::shared_ptr<wallet_account::Service> walletAccountService,
         std::shared_ptr<network::Service> networkService, std::shared_ptr<token::Service> tokenService,
         std::shared_ptr<currency::Service> currencyService);
  ~Module();

  // Sets "browserSectionCurrentAccount", follows the wallet's two events, loads the
  // view and shows the first account.
  void load();
  // Lets go of the events, then the view.
  void destroy();
  bool isLoaded() const { return m_moduleLoaded; }
  void viewDidLoad() { m_moduleLoaded = true; }

  // The first account of that address (ignoring ASCII case), else the first account.
  void switchAccountByAddress(const std::string& address);
  // The wallet synced a keypair: the shown account stays while the wallet still has it.
  void onKeypairSynced();
  void onAccountDeleted(const std::string& address);
  // The wallet's balances changed: the shown account is shown again with its new one.
  void onBalancesChanged();

  std::int64_t currentAccountIndex() const { return m_currentAccountIndex; }
  View* view() const { return m_view.get(); }
  QVariant viewVariant() const { return m_viewVariant; }

 private:
  // Keeps the index even when it names no account; then the view shows what it showed.
  void setCurrentAccountByIndex(std::int64_t index);
  void fallBackToFirst();

  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  std::unique_ptr<Controller> m_controller;
  bool m_moduleLoaded = false;
  std::int64_t m_currentAccountIndex = 0;
  EventSubscriptions m_subscriptions;
};

}  // namespace browser_section::current_account
