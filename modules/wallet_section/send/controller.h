// The controller of a send module: it holds the event bus and the transaction
// service, follows the four transaction events for its module and hands route
// requests to the service. Both send modules use it, each with its own handlers.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "modules/wallet_section/send/route_request.h"

struct Args;
class EventEmitter;
class EventSubscriptions;
namespace transaction { class Service; struct RoutesReadyArgs; }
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
  Controller(std::shared_ptr<EventEmitter> events, std::shared_ptr<transaction::Service> transactionService);
  ~Controller();

  // Subscribes "transactionSent", "suggestedRoutesReady", "signRouterTransactions" and
  // "transactionStatusChanged", in this order.
  void init(SendEventHandlers handlers);
  // Subscribes one event more for the module itself.
  void on(const char* event, std::function<void(const Args&)> handler);
  void suggestedRoutes(const SuggestedRoutesRequest& request);
  const std::shared_ptr<transaction::Service>& transactionService() const { return m_transactionService; }
  const std::shared_ptr<EventEmitter>& events() const { return m_events; }

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<transaction::Service> m_transactionService;
  SendEventHandlers m_handlers;
  // Last: no handler outlives what it calls.
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace wallet_send
