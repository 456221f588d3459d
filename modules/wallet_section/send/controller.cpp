#include "modules/wallet_section/send/controller.h"

#include <utility>

#include "core/events/event_subscriptions.h"
#include "records/wallet/transaction_event_args.h"

namespace wallet_send {

Controller::Controller(std::shared_ptr<EventEmitter> events, std::shared_ptr<transaction::Service> transactionService,
                       RouteRequester routeRequester)
    : m_events(std::move(events)),
      m_transactionService(std::move(transactionService)),
      m_routeRequester(std::move(routeRequester)),
      m_subscriptions(std::make_unique<EventSubscriptions>(m_events)) {}

Controller::~Controller() = default;

void Controller::init(SendEventHandlers handlers) {
  using records::wallet::TransactionArgs;
  m_handlers = std::move(handlers);
  m_subscriptions->on<TransactionArgs>(records::wallet::kTransactionSentEvent, [this](const TransactionArgs& args) {
    const auto& details = args.sendDetails;
    m_handlers.transactionWasSent(details.uuid, details.fromChain,
                                  args.sentTransaction ? args.sentTransaction->approvalTx : false,
                                  args.sentTransaction ? args.sentTransaction->hash : std::string(),
                                  details.errorResponse ? details.errorResponse->details : std::string());
  });
  m_subscriptions->on("suggestedRoutesReady", [this](const Args& args) { m_handlers.suggestedRoutesReady(args); });
  m_subscriptions->on("signRouterTransactions",
                      [this](const Args& args) { m_handlers.prepareSignaturesForTransactions(args); });
  m_subscriptions->on<TransactionArgs>(records::wallet::kTransactionStatusChangedEvent,
                                       [this](const TransactionArgs& args) {
                                         m_handlers.transactionSendingComplete(args);
                                       });
}

void Controller::on(const char* event, std::function<void(const Args&)> handler) {
  m_subscriptions->on(event, std::move(handler));
}

void Controller::suggestedRoutes(const SuggestedRoutesRequest& request) {
  if (m_routeRequester) m_routeRequester(m_transactionService.get(), request);
}

}  // namespace wallet_send
