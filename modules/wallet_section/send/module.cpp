#include "modules/wallet_section/send/module.h"

#include <utility>

#include "modules/wallet_section/io_interface.h"
#include "modules/wallet_section/send/controller.h"
#include "modules/wallet_section/send/view.h"
#include "records/wallet/transaction_event_args.h"

namespace wallet_send {

Module::Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<transaction::Service> transactionService, RouteRequester routeRequester)
    : m_delegate(delegate),
      m_events(events),
      m_view(*this),
      m_controller(std::make_unique<Controller>(std::move(events), std::move(transactionService),
                                                std::move(routeRequester))) {}

Module::~Module() { destroy(); }

void Module::destroy() {
  m_controller.reset();
  m_view.release();
}

void Module::load() {
  m_view.show("walletSectionSend");
  m_controller->on("walletAccount/networkEnabledUpdated", [this](const Args&) { refreshNetworkRouteModels(); });
  m_controller->init({
      [this](const std::string& uuid, std::int64_t chainId, bool approvalTx, const std::string& txHash,
             const std::string& error) { transactionWasSent(uuid, chainId, approvalTx, txHash, error); },
      [this](const Args& args) { suggestedRoutesReady(args); },
      [this](const Args& args) { prepareSignaturesForTransactions(args); },
      [this](const records::wallet::TransactionArgs& args) { transactionSendingComplete(args); },
  });
  m_view->load();
}

void Module::viewDidLoad() {
  refreshNetworkRouteModels();
  m_moduleLoaded = true;
  m_delegate.sendModuleDidLoad();
}

void Module::refreshNetworkRouteModels() {}

// A new request starts from nothing: what an earlier send kept, its uuid included,
// is dropped; the request's own uuid arrives with its routes.
void Module::suggestedRoutes(const SuggestedRoutesRequest& request) {
  m_send.clearTmpData(false);
  m_controller->suggestedRoutes(request);
}

// The routes and the signing requests are shown with the routing work; until then
// the module only takes them, so that the event reaches every other handler.
void Module::suggestedRoutesReady(const Args&) {}
void Module::prepareSignaturesForTransactions(const Args&) {}
void Module::transactionSendingComplete(const records::wallet::TransactionArgs&) {}

void Module::transactionWasSent(const std::string& uuid, std::int64_t chainId, bool approvalTx,
                                const std::string& txHash, const std::string& error) {
  reportTransactionSent(m_send, *m_view, uuid, chainId, approvalTx, txHash, error);
}

void Module::filterChanged(const std::vector<std::string>& addresses, bool changed) {
  if (!changed || addresses.empty()) return;
  const QString first = QString::fromStdString(addresses.front());
  m_view->setSelectedSenderAccountAddress(first);
  m_view->setSelectedReceiveAccountAddress(first);
}

}  // namespace wallet_send
