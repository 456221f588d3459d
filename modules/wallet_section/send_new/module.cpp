#include "modules/wallet_section/send_new/module.h"

#include <utility>

#include "modules/wallet_section/io_interface.h"
#include "modules/wallet_section/send/controller.h"
#include "modules/wallet_section/send_new/view.h"
#include "records/wallet/transaction_event_args.h"

namespace wallet_send_new {

Module::Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<transaction::Service> transactionService, wallet_send::RouteRequester routeRequester)
    : m_delegate(delegate),
      m_events(events),
      m_view(*this),
      m_controller(std::make_unique<wallet_send::Controller>(std::move(events), std::move(transactionService),
                                                             std::move(routeRequester))) {}

Module::~Module() { destroy(); }

void Module::destroy() {
  m_controller.reset();
  m_view.release();
}

void Module::load() {
  m_view.show("walletSectionSendNew");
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
  m_moduleLoaded = true;
  m_delegate.sendModuleDidLoad();
}

// Shown with the routing work; until then only taken.
void Module::suggestedRoutesReady(const Args&) {}
void Module::prepareSignaturesForTransactions(const Args&) {}
void Module::transactionSendingComplete(const records::wallet::TransactionArgs&) {}

void Module::transactionWasSent(const std::string& uuid, std::int64_t chainId, bool approvalTx,
                                const std::string& txHash, const std::string& error) {
  wallet_send::reportTransactionSent(m_send, *m_view, uuid, chainId, approvalTx, txHash, error);
}

}  // namespace wallet_send_new
