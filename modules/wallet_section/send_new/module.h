// The second send module of the wallet section (QML: walletSectionSendNew): it
// follows the transaction events through its controller and reports each sent or
// failed transaction to its view. It keeps no route models of its own.
#pragma once

#include <memory>

#include "modules/wallet_section/shown_view.h"
#include "modules/wallet_section/send/send_tmp_data.h"
#include "modules/wallet_section/send_new/io_interface.h"

class EventEmitter;
namespace wallet_section { class AccessInterface; }
namespace wallet_send { class Controller; }

namespace wallet_send_new {

class View;

class Module : public AccessInterface {
 public:
  Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<transaction::Service> transactionService, wallet_send::RouteRequester routeRequester);
  ~Module() override;

  // Deletes the view and its variant; the controller's handlers stop first.
  void destroy() override;
  void load() override;
  bool isLoaded() const override { return m_moduleLoaded; }
  void suggestedRoutesReady(const Args& routes) override;
  void transactionWasSent(const std::string& uuid, std::int64_t chainId, bool approvalTx, const std::string& txHash,
                          const std::string& error) override;
  void viewDidLoad() override;
  void prepareSignaturesForTransactions(const Args& transactions) override;
  void transactionSendingComplete(const records::wallet::TransactionArgs& status) override;

  View* view() const { return m_view.get(); }
  wallet_send::InFlightSend& inFlight() { return m_send; }

 private:
  wallet_section::AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  wallet_section::ShownView<View> m_view;
  std::unique_ptr<wallet_send::Controller> m_controller;
  bool m_moduleLoaded = false;
  wallet_send::InFlightSend m_send;
};

}  // namespace wallet_send_new
