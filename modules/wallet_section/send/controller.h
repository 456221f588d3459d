// The controller of a send module: it holds the event bus and the transaction
// service, follows the four transaction events for its module and hands route
// requests to the service. Both send modules use it, each with its own handlers; the
// first also asks it for an account's balance of a token, through the wallet account,
// currency and token services it was given.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/events/event.h"
#include "modules/wallet_section/send/route_request.h"

struct Args;
class EventEmitter;
class EventSubscriptions;
namespace currency { class Service; }
namespace token { class Service; }
namespace transaction { class Service; struct RoutesReadyArgs; }
namespace wallet_account { class Service; }
namespace wallet_common { class CurrencyAmount; }
namespace records::router { struct RouterSignTransactionsDto; }
namespace records::wallet { struct TransactionArgs; }

namespace wallet_send {

struct SendEventHandlers {
  std::function<void(const records::wallet::TransactionArgs&)> transactionSent;
  std::function<void(const transaction::RoutesReadyArgs&)> suggestedRoutesReady;
  std::function<void(const records::router::RouterSignTransactionsDto&)> signRouterTransactions;
  std::function<void(const records::wallet::TransactionArgs&)> transactionStatusChanged;
};

class Controller {
 public:
  Controller(std::shared_ptr<EventEmitter> events, std::shared_ptr<transaction::Service> transactionService,
             std::shared_ptr<wallet_account::Service> walletAccountService = nullptr,
             std::shared_ptr<currency::Service> currencyService = nullptr,
             std::shared_ptr<token::Service> tokenService = nullptr);
  ~Controller();

  // Subscribes "transactionSent", "suggestedRoutesReady", "signRouterTransactions" and
  // "transactionStatusChanged", in this order.
  void init(SendEventHandlers handlers);
  // Subscribes one event more for the module itself.
  void on(Event<Args> event, std::function<void(const Args&)> handler);
  void suggestedRoutes(const SuggestedRoutesRequest& request);
  // The first balance entry of the account and token key (both exact texts), in the
  // order of the token groups and their entries, in whole units of the token and in the
  // token key's currency format; 0 in that format when there is no such entry.
  std::shared_ptr<wallet_common::CurrencyAmount> getTokenBalance(const std::string& address,
                                                                 const std::string& tokenKey) const;
  const std::shared_ptr<transaction::Service>& transactionService() const { return m_transactionService; }
  const std::shared_ptr<token::Service>& tokenService() const { return m_tokenService; }
  const std::shared_ptr<EventEmitter>& events() const { return m_events; }

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<transaction::Service> m_transactionService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<currency::Service> m_currencyService;
  std::shared_ptr<token::Service> m_tokenService;
  SendEventHandlers m_handlers;
  // Last: no handler outlives what it calls.
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace wallet_send
