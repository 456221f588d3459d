/*
 * Connects the send form to the transaction service and the shared send flow. A request built from
 * the form or from explicit parameters passes through one function, which clears the flow,
 * remembers the uuid and hands the request to the controller; the answer comes back as an event,
 * is matched against that uuid and fills the chain rows and the view. Signing, sending and status
 * events go straight to the flow, which reports into the view. The chain rows are rebuilt on
 * loading and whenever the enabled networks change. load must run before the form is used, and
 * destroy ends the event handlers before the view goes.
 */
#include "modules/wallet_section/send/module.h"

#include <algorithm>
#include <utility>

#include "core/log/log.h"
#include "modules/wallet_section/io_interface.h"
#include "modules/wallet_section/send/address_prefix.h"
#include "modules/wallet_section/send/controller.h"
#include "modules/wallet_section/send/view_reports.h"
#include "modules/wallet_section/send/route_results.h"
#include "modules/wallet_section/send/transaction_routes.h"
#include "records/wallet/network_events.h"
#include "records/wallet/transaction_event_args.h"
#include "services/network/network_items.h"
#include "services/network/service.h"
#include "services/token/service.h"
#include "services/transaction/route_suggestion.h"
#include "services/transaction/service.h"
#include "services/wallet_common/currency_amount.h"

namespace wallet_send {

namespace {

const vlog::Logger kLog("wallet-send-module");

QString q(const std::string& text) { return QString::fromStdString(text); }

// Copies the current networks into plain records in the service's order, which the layer 1
// fallback and the short name lookup depend on since both take the first match. Without a network
// service the list is empty, so those lookups find nothing.
std::vector<send::PrefixNetwork> prefixNetworks(const std::shared_ptr<network::Service>& service) {
  std::vector<send::PrefixNetwork> out;
  if (!service) return out;
  for (const auto& n : service->getCurrentNetworks())
    out.push_back({n->chainId(), n->layer(), n->shortName().toStdString(), n->chainColor().toStdString()});
  return out;
}

}  // namespace

// Members are initialised in the order the class declares them, and this list depends on it: the
// flow's reports need the view to exist, and events and transactionService are copied into
// m_events and m_flow before the controller moves them away. Declaring m_controller earlier would
// leave the others with null pointers.
Module::Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<transaction::Service> transactionService,
               std::shared_ptr<network::Service> networkService, std::shared_ptr<token::Service> tokenService,
               std::shared_ptr<wallet_account::Service> walletAccountService,
               std::shared_ptr<currency::Service> currencyService)
    : m_delegate(delegate),
      m_events(events),
      m_networkService(std::move(networkService)),
      m_view(static_cast<send::ViewDelegate*>(this)),
      m_flow(transactionService, wallet_send::reportsTo(m_view)),
      m_controller(std::make_unique<Controller>(std::move(events), std::move(transactionService),
                                                std::move(walletAccountService), std::move(currencyService),
                                                std::move(tokenService))) {}

// This runs after an explicit destroy as well, so both steps in destroy have to accept being
// repeated.
Module::~Module() { destroy(); }

void Module::destroy() {
  m_controller.reset();
  m_view.release();
}

void Module::load() {
  m_view.show("walletSectionSend");
  m_controller->on(records::wallet::kNetworkEnabledUpdated, [this](const Args&) { refreshNetworks(); });
  // The handlers capture this without owning it; that holds because the module owns the controller
  // and drops it first in destroy. Route answers go through routesReady to be filtered, while the
  // other three events go to the flow directly.
  m_controller->init({
      [this](const records::wallet::TransactionArgs& args) { m_flow.onTransactionSent(args); },
      [this](const transaction::RoutesReadyArgs& args) { routesReady(args); },
      [this](const records::router::RouterSignTransactionsDto& request) {
        m_flow.prepareSignaturesForTransactions(request);
      },
      [this](const records::wallet::TransactionArgs& args) { m_flow.onTransactionStatusChanged(args); },
  });
  // Comes last, so the view is shown and the handlers are subscribed before the section hears that
  // the module is loaded.
  viewDidLoad();
}

void Module::viewDidLoad() {
  refreshNetworks();
  // Set before the delegate is told, so isLoaded already answers true if it is asked during that
  // call.
  m_moduleLoaded = true;
  m_delegate.sendModuleDidLoad();
}

void Module::refreshNetworks() {
  if (!m_networkService || !m_view.get()) return;
  const auto networks = m_networkService->getCurrentNetworks();
  const std::string key = m_view->getSelectedAssetKey().toStdString();
  const std::string sender = m_view->getSelectedSenderAccountAddress().toStdString();
  std::vector<std::shared_ptr<send::NetworkRouteItem>> from;
  std::vector<std::shared_ptr<send::NetworkRouteItem>> to;
  // Builds two separate items for a chain, so the from row and the to row can change
  // independently; only the balance object is shared between them. Rows start not preferred, with
  // empty amounts and no target networks.
  const auto addRows = [&](const auto& network, const std::shared_ptr<wallet_common::CurrencyAmount>& balance) {
    from.push_back(send::newNetworkRouteItem(network->chainId(), network->layer(), false, balance, "", "", {}));
    to.push_back(send::newNetworkRouteItem(network->chainId(), network->layer(), false, balance, "", "", {}));
  };
  if (key.empty()) {
    const auto balance = m_controller->getTokenBalance(sender, "");
    for (const auto& n : networks) addRows(n, balance);
  } else {
    const auto& tokenService = m_controller->tokenService();
    const auto tokens = tokenService ? tokenService->getTokensByGroupKey(key) : std::vector<token::TokenItem>{};
    if (tokens.empty()) {
      kLog.error("no tokens found for group key", {{"groupKey", key}});
      return;
    }
    if (tokens.size() == 1) {
      kLog.error("cannot bridge - only one token found for group key", {{"groupKey", key}});
      return;
    }
    for (const auto& token : tokens) {
      // Only tokens on a current network get rows. With tokens on chains 1, 10 and 42161 and
      // current networks 1 and 10, each list receives two rows and the third token is logged and
      // skipped.
      const auto network = std::find_if(networks.begin(), networks.end(),
                                        [&](const auto& n) { return n->chainId() == token->chainId; });
      if (network == networks.end()) {
        kLog.error("network not found for token", {{"tokenKey", std::string(token->key())}});
        continue;
      }
      addRows(*network, m_controller->getTokenBalance(sender, std::string(token->key())));
    }
  }
  // Both lists are replaced together, so they hold the same chains in the same order. If no token
  // matched a current network, the lists are empty here and the old rows go.
  m_view->setNetworkItems(std::move(from), std::move(to));
}

std::shared_ptr<wallet_common::CurrencyAmount> Module::getTokenBalanceForChainId(std::int64_t chainId) {
  const std::string key = m_view->getSelectedAssetKey().toStdString();
  const std::string sender = m_view->getSelectedSenderAccountAddress().toStdString();
  if (key.empty()) return m_controller->getTokenBalance(sender, "");
  const auto& tokenService = m_controller->tokenService();
  const token::TokenItem token = tokenService ? tokenService->getTokenByGroupKeyAndChainId(key, chainId) : nullptr;
  if (!token) {
    kLog.error("no token found for group key and chain id", {{"groupKey", key}, {"chainId", chainId}});
    return wallet_common::newCurrencyAmount(0.0, "", "", 0, true);
  }
  return m_controller->getTokenBalance(sender, std::string(token->key()));
}

// A new request starts from nothing: what an earlier send kept, its uuid included, is
// dropped, and only this request's answer is taken.
void Module::suggestedRoutes(const SuggestedRoutesRequest& request) {
  m_flow.forget();
  // Stored before the request is handed on, so an answer that arrives during the call below is
  // already recognised by routesReady.
  m_lastRouteUuid = request.uuid;
  m_controller->suggestedRoutes(request);
}

void Module::suggestedRoutes(const QString& uuid, const QString& amountIn, const QString& amountOut,
                             const QString& slippagePercentageString, const QString& extraParamsJson) {
  SuggestedRoutesRequest r;
  r.extraParams = extraParamsFrom(extraParamsJson.toStdString());
  // The slippage depends on the send type as well as the text, so both ways of building a request
  // go through slippageFor.
  r.slippagePercentage = slippageFor(m_view->getSendType(), slippagePercentageString.toStdString());
  r.uuid = uuid.toStdString();
  r.sendType = int(m_view->getSendType());
  r.senderAddress = m_view->getSelectedSenderAccountAddress().toStdString();
  r.receiverAddress = m_view->getSelectedRecipient().toStdString();
  r.tokenGroupKey = m_view->getSelectedAssetKey().toStdString();
  r.isOwnerToken = m_view->selectedTokenIsOwnerToken();
  r.amountIn = amountIn.toStdString();
  r.amountOut = amountOut.toStdString();
  // The chains come from the row models, not from the caller, so the request follows the rows
  // enabled for routing at this moment.
  r.fromChainId = m_view->fromNetworksModel().getRouteEnabledNetworkChainId();
  r.toChainId = m_view->toNetworksModel().getRouteEnabledNetworkChainId();
  suggestedRoutes(r);
}

void Module::fetchSuggestedRoutesWithParameters(const QString& uuid, const QString& accountFrom,
                                                const QString& accountTo, const QString& amountIn,
                                                const QString& amountOut, const QString& token,
                                                const QString& toToken, qlonglong fromChainID, qlonglong toChainID,
                                                qlonglong sendType, const QString& slippagePercentageString,
                                                const QString& routeOrder) {
  // Checked before the value is narrowed to int below. A type of -1 or 17 is logged and dropped
  // before suggestedRoutes, so the flow's state and the last uuid stay as they were.
  if (sendType < 0 || sendType > 16) {
    kLog.error("fetchSuggestedRoutesWithParameters: unknown send type", {{"sendType", sendType}});
    return;
  }
  // Most values come from the caller and leave the form's own fields untouched, but the owner
  // token flag is still read from the view. Unlike the form's request, this one also carries a
  // target token and a route order, and leaves extraParams at its default.
  SuggestedRoutesRequest r;
  r.slippagePercentage = slippageFor(sendType, slippagePercentageString.toStdString());
  r.uuid = uuid.toStdString();
  r.sendType = int(sendType);
  r.senderAddress = accountFrom.toStdString();
  r.receiverAddress = accountTo.toStdString();
  r.tokenGroupKey = token.toStdString();
  r.isOwnerToken = m_view->selectedTokenIsOwnerToken();
  r.amountIn = amountIn.toStdString();
  r.toTokenGroupKey = toToken.toStdString();
  r.amountOut = amountOut.toStdString();
  r.fromChainId = fromChainID;
  r.toChainId = toChainID;
  r.routeOrder = routeOrder.toStdString();
  suggestedRoutes(r);
}

// Takes an answer into the form only if it is not for a community send type and carries the uuid
// of the last request. An answer that yields no routes object leaves the rows and the view
// unchanged.
void Module::routesReady(const transaction::RoutesReadyArgs& args) {
  if (transaction::isCommunitySendType(args.sendType)) return;
  // Another form's request, or one this form has moved on from.
  if (args.uuid != m_lastRouteUuid) return;
  auto routes = send::transactionRoutesFrom(args);
  if (!routes) return;
  // Has to come before setTransactionRoutes: the rows are updated from the routes model, and
  // routes is moved away in that call. The error code and description also feed this step, which
  // takes from them the chains lacking gas.
  send::updatedNetworksWithRoutes(m_view->fromNetworksModel(), m_view->toNetworksModel(),
                                  routes->suggestedRoutesModel(),
                                  send::getChainsWithNoGasFromError(args.errCode, args.errDescription));
  m_view->setTransactionRoutes(std::move(routes), q(args.errCode), q(args.errDescription));
}

void Module::authenticateAndTransfer(const QString& uuid) {
  // The sender is read from the form when the user confirms, not from the stored route request.
  m_flow.authenticateAndTransfer(uuid.toStdString(), m_view->getSelectedSenderAccountAddress().toStdString());
}

void Module::onSigningResult(const QString& signature) { m_flow.onSigningResult(signature.toStdString()); }

void Module::reevaluateSwap(const QString& uuid, qlonglong chainId, bool isApprovalTx) {
  if (m_controller->transactionService())
    m_controller->transactionService()->reevaluateRouterPath(uuid.toStdString(), "Paraswap", chainId, isApprovalTx);
}

void Module::resetData() {
  // The running calculation is stopped before the flow and the form are cleared.
  if (m_controller->transactionService()) m_controller->transactionService()->stopSuggestedRoutesAsyncCalculation();
  m_flow.resetData(true);
  if (m_view.get()) m_view->resetForm();
}

// Takes chain ids joined by colons. "1:10" prefers the rows of chains 1 and 10; whole pieces are
// compared as text, so "10" does not match chain 100. Empty text prefers the layer 1 rows instead.
void Module::updateRoutePreferredChains(const QString& chainIds) {
  const QStringList pieces = chainIds.split(':');
  m_view->toNetworksModel().setPreferredRows([&](const send::NetworkRouteItem& row) {
    if (chainIds.isEmpty()) return row.layer == 1;
    return pieces.contains(QString::number(row.chainId));
  });
}

QString Module::splitAndFormatAddressPrefix(const QString& text, bool updateInStore) {
  const auto networks = prefixNetworks(m_networkService);
  const auto formatted = send::formatAddressPrefix(text.toStdString(), networks);
  // Without updateInStore the text is only formatted and the preferred rows stay as they are.
  if (updateInStore) {
    if (formatted.prefixFound) {
      QStringList ids;
      for (auto id : formatted.chainIds) ids << QString::number(id);
      updateRoutePreferredChains(ids.join(':'));
    } else {
      // With no prefix found, the first layer 1 network alone becomes preferred. If there is none,
      // the id stays 0 and the text "0" is passed on; that is not empty, so it is compared with
      // the chain ids and does not trigger the layer 1 rule for empty text.
      std::int64_t layer1 = 0;
      for (const auto& n : networks)
        if (n.layer == 1) {
          layer1 = n.chainId;
          break;
        }
      updateRoutePreferredChains(QString::number(layer1));
    }
  }
  return q(formatted.html);
}

QString Module::getAddressFromFormattedString(const QString& text) {
  return q(send::addressFromFormattedString(text.toStdString()));
}

// The short name must match exactly, including case. 0 means that no current network has it or
// that there is no network service, so callers must check for it before using the result as a
// chain id.
std::int64_t Module::getNetworkChainId(const QString& shortName) {
  for (const auto& n : prefixNetworks(m_networkService))
    if (n.shortName == shortName.toStdString()) return n.chainId;
  return 0;
}

void Module::setSenderAccount(const QString& address) { m_view->setSelectedSenderAccountAddress(address); }
void Module::setReceiverAccount(const QString& address) { m_view->setSelectedReceiveAccountAddress(address); }

void Module::transactionWasSent(const std::string& uuid, std::int64_t chainId, bool approvalTx,
                                const std::string& txHash, const std::string& error) {
  m_flow.transactionWasSent(uuid, chainId, approvalTx, txHash, error);
}

void Module::filterChanged(const std::vector<std::string>& addresses, bool changed) {
  // The emptiness test also guards front(), which is undefined on an empty vector. An unchanged
  // filter returns early, so it does not overwrite accounts chosen in the form since.
  if (!changed || addresses.empty()) return;
  const QString first = q(addresses.front());
  setSenderAccount(first);
  setReceiverAccount(first);
}

}  // namespace wallet_send
