/*
 * Connects the second send form with the controller, the send flow and the transaction service. A
 * route request empties the path model, records its uuid and goes to the controller; the answer
 * comes back to routesReady, which refills the model and signals QML if the uuid still matches.
 * Signing and sending belong to the flow, which gets the controller's events through handlers
 * installed in load and reports through the view. Fee changes go straight to the service, and
 * their errors become app notifications. Until load has run, the controller has no handlers from
 * this module to deliver answers to.
 */
#include "modules/wallet_section/send_new/module.h"

#include <utility>

#include "core/events/event_emitter.h"
#include "modules/wallet_section/io_interface.h"
#include "modules/wallet_section/send/controller.h"
#include "modules/wallet_section/send/view_reports.h"
#include "modules/wallet_section/send_new/path_item.h"
#include "modules/wallet_section/send_new/path_model.h"
#include "modules/wallet_section/send_new/view.h"
#include "records/router/router_path_dto.h"
#include "records/notifications/notification_details.h"
#include "records/notifications/notification_events.h"
#include "records/wallet/transaction_event_args.h"
#include "services/transaction/route_suggestion.h"
#include "services/transaction/service.h"

namespace wallet_send_new {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Members are initialised in the order the header declares them, and this list depends on it. The
// flow's reports hold a reference to m_view, so m_view comes first. m_events and m_flow take
// copies of the shared pointers before the controller's initialiser moves them away; declaring
// m_controller earlier would leave the other two with empty pointers.
Module::Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<transaction::Service> transactionService)
    : m_delegate(delegate),
      m_events(events),
      m_view(*this),
      m_flow(transactionService, wallet_send::reportsTo(m_view)),
      m_controller(std::make_unique<wallet_send::Controller>(std::move(events), std::move(transactionService))) {}

Module::~Module() { destroy(); }

// The handlers capture this and reach the view through routesReady and the flow's reports, which
// is why the controller goes before the view. The destructor runs this again after an explicit
// call; resetting an already empty m_controller does nothing.
void Module::destroy() {
  m_controller.reset();
  m_view.release();
}

// The view is shown first so that it exists before any handler can want it and before the last
// line dereferences it. The handlers are in place before the view is told to load, so a request
// made during loading can already be answered.
void Module::load() {
  m_view.show("walletSectionSendNew");
  m_controller->init({
      [this](const records::wallet::TransactionArgs& args) { m_flow.onTransactionSent(args); },
      [this](const transaction::RoutesReadyArgs& args) { routesReady(args); },
      [this](const records::router::RouterSignTransactionsDto& request) {
        m_flow.prepareSignaturesForTransactions(request);
      },
      [this](const records::wallet::TransactionArgs& args) { m_flow.onTransactionStatusChanged(args); },
  });
  m_view->load();
}

// The flag is set before the section is told, so a section that asks isLoaded from within
// sendModuleDidLoad already gets true.
void Module::viewDidLoad() {
  m_moduleLoaded = true;
  m_delegate.sendModuleDidLoad();
}

// Builds the request from QML's separate arguments and hands it to suggestedRoutes. The form names
// a single chain, which serves as both source and destination: chainId 10 gives fromChainId 10 and
// toChainId 10. Slippage arrives as text, and the value used depends on the send type too.
// isOwnerToken is not set and keeps the struct's default.
void Module::fetchSuggestedRoutes(const QString& uuid, qlonglong sendType, qlonglong chainId,
                                  const QString& accountFrom, const QString& accountTo, const QString& amountIn,
                                  const QString& tokenGroupKey, const QString& amountOut,
                                  const QString& toTokenGroupKey, const QString& slippagePercentageString,
                                  const QString& extraParamsJson) {
  wallet_send::SuggestedRoutesRequest r;
  r.extraParams = wallet_send::extraParamsFrom(extraParamsJson.toStdString());
  r.slippagePercentage = wallet_send::slippageFor(sendType, slippagePercentageString.toStdString());
  r.uuid = uuid.toStdString();
  r.sendType = int(sendType);
  r.senderAddress = accountFrom.toStdString();
  r.receiverAddress = accountTo.toStdString();
  r.tokenGroupKey = tokenGroupKey.toStdString();
  r.amountIn = amountIn.toStdString();
  r.toTokenGroupKey = toTokenGroupKey.toStdString();
  r.amountOut = amountOut.toStdString();
  r.fromChainId = chainId;
  r.toChainId = chainId;
  suggestedRoutes(r);
}

void Module::suggestedRoutes(const SuggestedRoutesRequest& request) {
  // No path of an earlier request shows while this one is computed.
  if (m_view.get()) m_view->pathModel().setItems({});
  // The flow drops what it held for the previous route, and the new uuid is stored before the
  // controller is asked. Were it stored afterwards, an answer arriving during the call would be
  // compared with the old uuid and discarded.
  m_flow.forget();
  m_lastRouteUuid = request.uuid;
  m_controller->suggestedRoutes(request);
}

void Module::routesReady(const transaction::RoutesReadyArgs& args) {
  // Another form's request, or one this form has moved on from.
  if (args.uuid != m_lastRouteUuid || !m_view.get()) return;
  // Null entries of the route are skipped, so a route of three paths with one null gives two rows.
  // An empty route still goes on to the signal below, which carries the error code and description
  // to QML.
  std::vector<std::shared_ptr<const PathItem>> items;
  items.reserve(args.bestRoute.size());
  for (const auto& path : args.bestRoute)
    if (path) items.push_back(pathItemFrom(*path));
  m_view->pathModel().setItems(items);
  // Emitted after the model is filled, so QML finds the new rows when it handles the signal. The
  // model belongs to the view and is passed as a QObject pointer; it is the same object for each
  // answer, not a snapshot.
  emit m_view->suggestedRoutesReady(q(args.uuid), QVariant::fromValue(static_cast<QObject*>(&m_view->pathModel())),
                                    q(args.errCode), q(args.errDescription));
}

void Module::resetData() {
  if (m_controller->transactionService()) m_controller->transactionService()->stopSuggestedRoutesAsyncCalculation();
  m_flow.resetData(false);
}

void Module::authenticateAndTransfer(const QString& uuid, const QString& fromAddress) {
  m_flow.authenticateAndTransfer(uuid.toStdString(), fromAddress.toStdString());
}

void Module::onSigningResult(const QString& signature) { m_flow.onSigningResult(signature.toStdString()); }

void Module::transactionWasSent(const std::string& uuid, std::int64_t chainId, bool approvalTx,
                                const std::string& txHash, const std::string& error) {
  m_flow.transactionWasSent(uuid, chainId, approvalTx, txHash, error);
}

// An empty error text means success and shows nothing. Both fee setters pass the service's result
// straight in, so they need no check of their own.
void Module::notifyFailure(const char* title, const std::string& error) {
  if (error.empty()) return;
  notifications::NotificationArgs args;
  args.title = title;
  args.message = q(error);
  m_events->emitEvent(notifications::kDisplayAppNotification, args);
}

// Without a transaction service the change is dropped and no notification appears. The mode number
// is passed on unchecked; a refusal comes back as the service's error text.
void Module::setFeeMode(int feeMode, const QString& uuid, const QString& pathName, std::int64_t chainId,
                        bool isApprovalTx, const QString& communityId) {
  const auto& service = m_controller->transactionService();
  if (!service) return;
  notifyFailure("Setting fee mode", service->setFeeMode(feeMode, uuid.toStdString(), pathName.toStdString(), chainId,
                                                        isApprovalTx, communityId.toStdString()));
}

void Module::setCustomTxDetails(std::int64_t nonce, std::int64_t gasAmount, const QString& gasPrice,
                                const QString& maxFeesPerGas, const QString& priorityFee, const QString& uuid,
                                const QString& pathName, std::int64_t chainId, bool isApprovalTx,
                                const QString& communityId) {
  const auto& service = m_controller->transactionService();
  if (!service) return;
  notifyFailure("Setting custom fee",
                service->setCustomTxDetails(nonce, gasAmount, gasPrice.toStdString(), maxFeesPerGas.toStdString(),
                                            priorityFee.toStdString(), uuid.toStdString(), pathName.toStdString(),
                                            chainId, isApprovalTx, communityId.toStdString()));
}

// Gas values stay decimal text on their way to the service.
std::int64_t Module::getEstimatedTime(std::int64_t chainId, const QString& gasPrice, const QString& maxFeesPerGas,
                                      const QString& priorityFee) {
  const auto& service = m_controller->transactionService();
  return service ? service->getEstimatedTime(chainId, gasPrice.toStdString(), maxFeesPerGas.toStdString(),
                                             priorityFee.toStdString())
                 : 0;
}

}  // namespace wallet_send_new
