// The first send module of the wallet section (QML: walletSectionSend): it follows the
// transaction events through its controller, hands route requests to the transaction
// service and reports each sent or failed transaction to its view.
#pragma once

#include <memory>

#include "modules/wallet_section/shown_view.h"
#include "modules/wallet_section/send/io_interface.h"
#include "modules/wallet_section/send/send_tmp_data.h"

class EventEmitter;
namespace wallet_section { class AccessInterface; }

namespace wallet_send {

class Controller;
class View;

class Module : public AccessInterface {
 public:
  Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<transaction::Service> transactionService, RouteRequester routeRequester);
  ~Module() override;

  // Deletes the view and its variant; the controller stays with the module. The
  // controller's handlers stop first, so no event reaches a deleted view.
  void destroy() override;
  void load() override;
  bool isLoaded() const override { return m_moduleLoaded; }
  void suggestedRoutes(const SuggestedRoutesRequest& request) override;
  void suggestedRoutesReady(const Args& routes) override;
  void transactionWasSent(const std::string& uuid, std::int64_t chainId, bool approvalTx, const std::string& txHash,
                          const std::string& error) override;
  void viewDidLoad() override;
  void filterChanged(const std::vector<std::string>& addresses, bool changed) override;
  void prepareSignaturesForTransactions(const Args& transactions) override;
  void transactionSendingComplete(const records::wallet::TransactionArgs& status) override;

  View* view() const { return m_view.get(); }
  const InFlightSend& inFlight() const { return m_send; }
  // The send under way; set by the transfer steps.
  InFlightSend& inFlight() { return m_send; }

 private:
  // Rebuilds the from- and to-network route models of the view; they come with the
  // routing work and hold nothing yet.
  void refreshNetworkRouteModels();

  wallet_section::AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  wallet_section::ShownView<View> m_view;
  std::unique_ptr<Controller> m_controller;
  bool m_moduleLoaded = false;
  InFlightSend m_send;
};

}  // namespace wallet_send
