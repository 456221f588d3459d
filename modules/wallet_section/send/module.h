// The first send module of the wallet section (QML: walletSectionSend): its view holds
// the form (sender, recipient, asset, send type, the per-chain route rows); route
// requests go to the transaction service, route results come back into the view, and
// the shared send flow signs and sends the chosen route.
#pragma once

#include <memory>
#include <string>

#include "modules/wallet_section/send/io_interface.h"
#include "modules/wallet_section/send/send_flow.h"
#include "modules/wallet_section/send/send_view.h"
#include "modules/wallet_section/shown_view.h"

class EventEmitter;
namespace currency { class Service; }
namespace network { class Service; }
namespace token { class Service; }
namespace wallet_account { class Service; }
namespace transaction { class Service; struct RoutesReadyArgs; }
namespace wallet_section { class AccessInterface; }

namespace wallet_send {

class Controller;

class Module : public AccessInterface, public send::ViewDelegate {
 public:
  Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<transaction::Service> transactionService,
         std::shared_ptr<network::Service> networkService = nullptr,
         std::shared_ptr<token::Service> tokenService = nullptr,
         std::shared_ptr<wallet_account::Service> walletAccountService = nullptr,
         std::shared_ptr<currency::Service> currencyService = nullptr);
  ~Module() override;

  // Deletes the view and its variant; the controller's handlers stop first, so no
  // event reaches a deleted view.
  void destroy() override;
  void load() override;
  bool isLoaded() const override { return m_moduleLoaded; }
  void suggestedRoutes(const SuggestedRoutesRequest& request) override;
  void transactionWasSent(const std::string& uuid, std::int64_t chainId, bool approvalTx, const std::string& txHash,
                          const std::string& error) override;
  void viewDidLoad() override;
  void filterChanged(const std::vector<std::string>& addresses, bool changed) override;
  std::int64_t getNetworkChainId(const QString& shortName) override;

  // The module interface's own forms of these three (the sender's address given, a
  // balance as text) stay as that interface has them; the view's forms follow.
  using AccessInterface::authenticateAndTransfer;
  using AccessInterface::getTokenBalanceForChainId;
  using AccessInterface::reevaluateSwap;

  // The view's action slots.
  void authenticateAndTransfer(const QString& uuid) override;
  void onSigningResult(const QString& signature) override;
  void reevaluateSwap(const QString& uuid, qlonglong chainId, bool isApprovalTx) override;
  void suggestedRoutes(const QString& uuid, const QString& amountIn, const QString& amountOut,
                       const QString& slippagePercentageString, const QString& extraParamsJson) override;
  void updateRoutePreferredChains(const QString& chainIds) override;
  void resetData() override;
  QString splitAndFormatAddressPrefix(const QString& text, bool updateInStore) override;
  QString getAddressFromFormattedString(const QString& text) override;
  void fetchSuggestedRoutesWithParameters(const QString& uuid, const QString& accountFrom, const QString& accountTo,
                                          const QString& amountIn, const QString& amountOut, const QString& token,
                                          const QString& toToken, qlonglong fromChainID, qlonglong toChainID,
                                          qlonglong sendType, const QString& slippagePercentageString,
                                          const QString& routeOrder) override;
  void setSenderAccount(const QString& address) override;
  void setReceiverAccount(const QString& address) override;
  // The sender's balance of the selected asset on the chain: of the empty key when no
  // asset is selected, else of the asset's token on that chain; a zero amount without
  // key or symbol when the asset has no token there.
  std::shared_ptr<wallet_common::CurrencyAmount> getTokenBalanceForChainId(std::int64_t chainId) override;

  send::View* view() const { return m_view.get(); }
  SendFlow& flow() { return m_flow; }
  const std::string& lastRouteUuid() const { return m_lastRouteUuid; }

 private:
  void routesReady(const transaction::RoutesReadyArgs& args);
  // Rebuilds both route-row models: with no asset, one from row and one to row per
  // current network sharing the balance of the empty key; with an asset of two or more
  // tokens, one pair per token whose chain is current, with the token's balance. An
  // asset of no token or of one token leaves the rows as they were.
  void refreshNetworks();

  wallet_section::AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<network::Service> m_networkService;
  wallet_section::ShownView<send::View> m_view;
  SendFlow m_flow;
  std::unique_ptr<Controller> m_controller;
  bool m_moduleLoaded = false;
  // The module's last route request: results of any other are not this form's.
  std::string m_lastRouteUuid;
};

}  // namespace wallet_send
