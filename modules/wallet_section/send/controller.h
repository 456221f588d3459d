// The controller of a send module: it holds the event bus and the transaction
// service, follows the four transaction events for its module and asks the service
// for routes. Both send modules use it, each with its own handlers.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "modules/wallet_section/send/route_request.h"

struct Args;
class EventEmitter;
class EventSubscriptions;
namespace records::wallet { struct TransactionArgs; }

namespace wallet_send {

// What the module does with each event; the five values of a sent transaction are
// read from the event by the controller.
struct SendEventHandlers {
  std::function<void(const std::string& uuid, std::int64_t chainId, bool approvalTx, const std::string& txHash,
                     const std::string& error)>
      transactionWasSent;
  std::function<void(const Args&)> suggestedRoutesReady;
  std::function<void(const Args&)> prepareSignaturesForTransactions;
  std::function<void(const records::wallet::TransactionArgs&)> transactionSendingComplete;
};

class Controller {
 public:
  Controller(std::shared_ptr<EventEmitter> events, std::shared_ptr<transaction::Service> transactionService,
             RouteRequester routeRequester);
  ~Controller();

  // Subscribes "transactionSent", "suggestedRoutesReady", "signRouterTransactions" and
  // "transactionStatusChanged", in this order.
  void init(SendEventHandlers handlers);
  // Subscribes one event more for the module itself.
  void on(const char* event, std::function<void(const Args&)> handler);
  void suggestedRoutes(const SuggestedRoutesRequest& request);

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<transaction::Service> m_transactionService;
  RouteRequester m_routeRequester;
  SendEventHandlers m_handlers;
  // Last: no handler outlives what it calls.
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace wallet_send
