// Route requests and their answers: the one pending request, the router request, the
// routes signal and the report "suggestedRoutesReady".
#include "services/transaction/service.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/tasks/thread_pool.h"
#include "core/utils/amounts.h"
#include "core/utils/token_keys.h"
#include "records/router/quantities.h"
#include "records/signals/wallet_signal.h"
#include "records/wallet/transaction_task_args.h"
#include "services/currency/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "services/token/token_events.h"
#include "services/transaction/route_suggestion.h"
#include "services/transaction/transaction_args.h"
#include "services/transaction/transaction_tasks.h"
#include "services/wallet_common/currency_amount.h"
#include "services/wallet_common/ens_lookups.h"

namespace transaction {

namespace {

// Starts route calculations and turns their answers into the routes-ready event. A request first
// records its uuid and send type as the pending ones, then goes to the router; the answer comes
// back later as a signal to handleSuggestedRoutes. Failures on this side take the same way out
// through failRouteRequest, so a caller has one place to listen. Everything meets in
// processSuggestedRoutes, which drops answers whose uuid is no longer pending, and which adds
// native and fiat costs for community send types.
const vlog::Logger kLog{"transaction-service"};

using Json = nlohmann::ordered_json;

constexpr const char* kZeroAddress = "0x0000000000000000000000000000000000000000";
// The code of a failure on this side of the router: a request that never reached it,
// or an answer that could not be read.
constexpr const char* kOwnFailureCode = "-1";
constexpr const char* kUnreadableRouteText = "the route could not be read";

// Empty text counts as blank too, because the search finds nothing in either case.
bool isBlankText(const std::string& text) { return text.find_first_not_of(" \t\n\v\f\r") == std::string::npos; }

// A decimal amount as the router's "0x" quantity; an empty amount is 0 (the router
// computes the side left empty). A text that is not a number is refused rather than
// sent as 0, which would answer a mistyped amount with routes for a transfer of nothing.
std::string amountHex(const std::string& amount) {
  if (amount.empty()) return "0x0";
  try {
    // The helper's digits come without a prefix, so it is added here: "16" becomes "0x10".
    return "0x" + records::router::uint256ToHex(parseUInt256Exact(amount));
  } catch (const ValueError&) {
    // This text travels through the catch in suggestedRoutes into the event's error description,
    // so the parser's own wording is replaced by a fixed one.
    throw ValueError("invalid amount");
  }
}

std::string notFound(const char* which, const std::string& key, std::int64_t chainId) {
  return std::string("no token (") + which + ") found for group key: " + key + " and chain id: " + std::to_string(chainId);
}

// Turns the smallest unit into whole native units: 1500000000000000000 becomes 1.5. The result is
// a double and may be rounded, so exact sums are made before this call.
double unitsOf18(const UInt256& amount) { return unitsOf(amount, 18); }

}  // namespace

void Service::suggestedRoutes(const std::string& uuid, SendType sendType, const std::string& accountFrom,
                              const std::string& accountTo, const std::string& token, bool tokenIsOwnerToken,
                              const std::string& amountIn, const std::string& toToken, const std::string& amountOut,
                              std::int64_t fromChainID, std::int64_t toChainID, double slippagePercentage,
                              const std::string& routeOrder, const backend_calls::ExtraParams& extraParams) {
  // Both fields must be set before anything can fail. failRouteRequest compares against them, and
  // a failure reported under a uuid that is not yet pending would be dropped without an event.
  m_pendingRequestUuid = uuid;
  m_pendingSendType = sendType;
  try {
    backend_calls::RouterInputParams params;
    params.uuid = uuid;
    params.sendType = static_cast<std::int64_t>(sendType);
    params.addrFrom = accountFrom;
    params.addrTo = accountTo;
    params.amountIn = amountHex(amountIn);
    params.amountOut = amountHex(amountOut);
    params.extraParamsTable = extraParams;
    // Only the copy inside params is changed; the caller's table keeps the name as it was typed.
    for (auto& [key, value] : params.extraParamsTable)
      if (key == "username") value = wallet_common::normalizeEnsName(value);

    // For these two send types the given text already is the token key, so it is used for both
    // sides without a lookup by group key and chain.
    if (sendType == SendType::ERC721Transfer || sendType == SendType::ERC1155Transfer) {
      params.tokenKey = token;
      params.toTokenKey = token;
    } else {
      const auto fromToken = m_tokenService->getTokenByGroupKeyAndChainId(token, fromChainID);
      if (!fromToken) throw ValueError(notFound("from", token, fromChainID));
      // The receiving token starts out as the sending one and stays so when toToken is blank or
      // equal to token and the send is not a bridge. A plain transfer of token "A" with an empty
      // toToken therefore gets the same key on both sides.
      auto toTokenItem = fromToken;
      if (!isBlankText(toToken) && toToken != token) {
        toTokenItem = m_tokenService->getTokenByGroupKeyAndChainId(toToken, toChainID);
        if (!toTokenItem) throw ValueError(notFound("to", toToken, toChainID));
      } else if (sendType == SendType::Bridge) {
        // A bridge without a different target token needs the same asset on the other chain, so
        // the lookup uses the source token's cross-chain id together with toChainID.
        toTokenItem = m_tokenService->getTokenByGroupKeyAndChainId(std::string(fromToken->crossChainId()), toChainID);
        if (!toTokenItem) throw ValueError(notFound("to", token, toChainID));
      }
      params.tokenKey = fromToken->key();
      params.toTokenKey = toTokenItem->key();
    }
    params.tokenIDIsOwnerToken = tokenIsOwnerToken;
    params.fromChainID = fromChainID;
    params.toChainID = toChainID;
    params.slippagePercentage = slippagePercentage;
    params.routeOrder = routeOrder;
    // No routes are returned here; they arrive with the signal that handleSuggestedRoutes takes.
    backend_calls::suggestedRoutesAsync(params);
  } catch (const VeltrixError& error) {
    kLog.error("suggestedRoutes", {{"exception", error.what()}});
    // Lookup errors, bad amounts and a failed call all land here and are reported to the listener
    // as an answer without paths.
    failRouteRequest(uuid, error.what());
  }
}

void Service::suggestedCommunityRoutes(const std::string& uuid, SendType sendType, std::int64_t chainId,
                                       const std::string& accountFrom, const std::string& communityID,
                                       const std::string& signerPubKey, const std::vector<std::string>& tokenIds,
                                       const std::vector<std::string>& walletAddresses,
                                       const std::vector<Json>& transferDetails,
                                       const std::string& tokenDeploymentSignature, const Json& ownerTokenParameters,
                                       const Json& masterTokenParameters, const Json& deploymentParameters) {
  // Replaces whichever request was pending before, also one made by suggestedRoutes, since both
  // share these two fields.
  m_pendingRequestUuid = uuid;
  m_pendingSendType = sendType;
  try {
    // The request itself moves no amount: both sides carry the chain's native token with "0x0",
    // and the details of the community action travel in the separate object built below.
    const auto feeToken = token::createNativeTokenItem(chainId);
    if (!feeToken) throw ValueError("no fee token item found for chain id: " + std::to_string(chainId));
    Json community = Json::object();
    community["communityID"] = communityID;
    community["signerPubKey"] = signerPubKey;
    // An empty list goes out as an empty JSON array, not as null.
    community["tokenIds"] = tokenIds;
    community["walletAddresses"] = walletAddresses;
    community["tokenDeploymentSignature"] = tokenDeploymentSignature;
    community["ownerTokenParameters"] = ownerTokenParameters;
    community["masterTokenParameters"] = masterTokenParameters;
    community["deploymentParameters"] = deploymentParameters;
    community["transferDetails"] = Json(transferDetails);

    backend_calls::RouterInputParams params;
    params.uuid = uuid;
    params.sendType = static_cast<std::int64_t>(sendType);
    params.addrFrom = accountFrom;
    params.addrTo = kZeroAddress;
    params.amountIn = "0x0";
    params.amountOut = "0x0";
    params.tokenKey = feeToken->key();
    params.toTokenKey = feeToken->key();
    params.fromChainID = chainId;
    params.toChainID = chainId;
    const auto request = backend_calls::buildRouterInputParams(params, community);
    callPrivateRPC("wallet_getSuggestedRoutesAsync", *request);
  } catch (const VeltrixError& error) {
    kLog.error("Error loading fees", {{"msg", error.what()}});
    failRouteRequest(uuid, error.what());
  }
}

void Service::failRouteRequest(const std::string& uuid, const std::string& message) {
  // The message passes the same uuid check as a real answer, so the failure of a request that has
  // been replaced in the meantime is not reported.
  processSuggestedRoutes(uuid, {}, "", kOwnFailureCode, message);
}

void Service::stopSuggestedRoutesAsyncCalculation() {
  try {
    // The pending uuid is left as it is, so an answer already on its way is still delivered after
    // a stop.
    backend_calls::stopSuggestedRoutesAsyncCalculation();
  } catch (const VeltrixError& error) {
    kLog.error("stopSuggestedRoutesAsyncCalculation", {{"exception", error.what()}});
  }
}

void Service::reevaluateRouterPath(const std::string& uuid, const std::string& pathName, std::int64_t chainId,
                                   bool isApprovalTx) {
  // Nobody takes the task's result.
  auto arg = taskArgFor<records::wallet::ReevaluateRouterPathTaskArg>(nullptr, reevaluateRouterPathTask, "");
  arg.uuid = uuid;
  arg.pathName = pathName;
  arg.chainId = chainId;
  arg.isApprovalTx = isApprovalTx;
  // The argument is complete before it is handed over, as the task may start reading it at once.
  m_threadpool->start(arg);
}

void Service::handleSuggestedRoutes(const signal_records::WalletSignal& signal) {
  bool pricesChanged = false;
  // The call must stand to the left of the "||". The other way round, evaluation would stop at the
  // first changed price and the prices after it would never be stored.
  for (const auto& [key, price] : signal.updatedPrices) pricesChanged = m_tokenService->setTokenPrice(key, price) || pricesChanged;
  // Sent at most once per signal, however many prices changed. The prices are stored before the
  // route is processed, so the fiat costs in updateCommunityRoute are worked out with the new
  // ones. This also happens for a signal whose uuid is no longer pending.
  if (pricesChanged) m_events->emitEvent(token::kTokensMarketValuesUpdated, Args());

  records::router::RouterPaths paths;
  bool unreadable = signal.routeUnreadable;
  try {
    paths.reserve(signal.bestRoute.size());
    // An entry without JSON is skipped and does not make the route unreadable; only a failing
    // conversion does.
    for (const auto& path : signal.bestRoute)
      if (path && path->json) paths.push_back(records::router::toRouterPathDto(*path->json));
  } catch (const VeltrixError& error) {
    kLog.error(std::string("Error parsing best route: ") + error.what());
    // The paths are all or nothing: if the third of four fails, the two already read are dropped
    // as well, so no partial route is shown.
    paths.clear();
    unreadable = true;
  }
  // A route that cannot be read is an answer without paths that says so, unless the
  // router sent an error of its own: nothing that cannot be sent is offered, and no
  // answer stays silent.
  if (unreadable && signal.errorCode.empty()) {
    processSuggestedRoutes(signal.uuid, paths, signal.routeJson, kOwnFailureCode, kUnreadableRouteText);
    return;
  }
  // The router's own error code wins over the unreadable state, and the paths may then be empty.
  processSuggestedRoutes(signal.uuid, paths, signal.routeJson, signal.errorCode, signal.errorDetails);
}

void Service::processSuggestedRoutes(const std::string& uuid, const records::router::RouterPaths& routerPaths,
                                     const std::string& rawPaths, const std::string& errCode,
                                     const std::string& errDescription) {
  // An answer to an earlier request ends here without a log entry or an event, as a newer request
  // has taken its place.
  if (uuid != m_pendingRequestUuid) return;
  RoutesReadyArgs args;
  args.uuid = uuid;
  args.sendType = m_pendingSendType;
  args.suggestedRoutes = buildRouteSuggestion(routerPaths, rawPaths);
  // Taken from the built suggestion and not from routerPaths, so that both fields of the event
  // describe the same route.
  args.bestRoute = args.suggestedRoutes->bestRoute;
  args.errCode = errCode;
  args.errDescription = errDescription;
  // Needs bestRoute, so it has to follow the lines above and come before the event goes out.
  if (isCommunitySendType(m_pendingSendType)) updateCommunityRoute(args, args.bestRoute);
  emitSuggestedRoutesReady(args);
}

void Service::emitSuggestedRoutesReady(const RoutesReadyArgs& args) {
  // The uuid is compared again right before the event, so a request that became pending while the
  // answer was being put together does not receive the older routes.
  if (args.uuid != m_pendingRequestUuid) {
    kLog.error("cannot emit suggested routes ready signal, uuid mismatch");
    return;
  }
  m_events->emitEvent(kSuggestedRoutesReadyEvent, args);
}

void Service::updateCommunityRoute(RoutesReadyArgs& args, const records::router::RouterPaths& route) {
  // The chain of the first path decides the fee token for the whole route. An empty route, as
  // after a failed request, falls back to chain 1, so the totals are still filled, with zero
  // amounts.
  const std::int64_t chainId = route.empty() ? 1 : route.front()->fromChain.chainId;
  const auto feeToken = token::createNativeTokenItem(chainId);
  if (!feeToken) throw ValueError("no native token item found for chain id: " + std::to_string(chainId));
  const auto nativeFormat = m_currencyService->getCurrencyFormat(std::string(feeToken->key()));
  std::string currency = m_settingsService->getCurrency();
  if (currency.empty()) currency = "USD";
  // A setting of "usd" is looked up as "USD". The cast to unsigned char is needed because toupper
  // is undefined for negative char values.
  for (char& c : currency) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto fiatFormat = m_currencyService->getCurrencyFormat(currency);
  // One price serves the paths and the total alike, so the fiat figures agree with each other.
  const double price = m_tokenService->getTokenPrice(std::string(feeToken->symbol()));

  auto native = [&](double amount) {
    return wallet_common::newCurrencyAmount(amount, std::string(feeToken->key()), std::string(feeToken->symbol()), nativeFormat.displayDecimals,
                                            nativeFormat.stripTrailingZeroes);
  };
  auto fiat = [&](double amount) {
    // The argument is in native units and is multiplied here: a fee of 0.002 at a price of 2500
    // shows as 5.
    return wallet_common::newCurrencyAmount(amount * price, "", fiatFormat.key, fiatFormat.displayDecimals,
                                            fiatFormat.stripTrailingZeroes);
  };
  UInt256 total;
  for (const auto& path : route) {
    const double fee = unitsOf18(path->txTotalFee);
    // One entry per path in route order; two paths with the same chain and contract get two
    // entries with the same key.
    args.costPerPath.push_back({contractUniqueKey(path->fromChain.chainId, path->usedContractAddress), native(fee), fiat(fee)});
    // Summed as whole numbers and converted once after the loop, so rounding errors of the single
    // paths do not add up in the total.
    total += path->txTotalFee;
  }
  const double totalFee = unitsOf18(total);
  args.totalNative = native(totalFee);
  args.totalFiat = fiat(totalFee);
}

}  // namespace transaction
