/*
 * Converts a route answer into the objects the send view shows, and spreads the paths of a result
 * over the view's network rows. transactionRoutesFrom builds the path model, totals and
 * destination rows afresh, while updatedNetworksWithRoutes edits two existing models from such a
 * path model. Neither keeps state between calls.
 */
#include "modules/wallet_section/send/route_results.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "modules/wallet_section/send/network_route_model.h"
#include "modules/wallet_section/send/suggested_route_model.h"
#include "modules/wallet_section/send/transaction_routes.h"
#include "services/transaction/route_suggestion.h"
#include "services/wallet_common/currency_amount.h"

namespace send {

namespace {

const vlog::Logger kLog("wallet-send-module");

// Merges two descriptions of the same path: networks, amounts and approval data come from the
// converted path, the four fees in wei from the router's own. Large amounts become decimal text,
// and missing gas fees become a default GasFees so that the item is never null.
SuggestedRoute routeOf(const transaction::LegacyPathDto& best, const records::router::RouterPathDto& path) {
  SuggestedRoute r;
  r.bridgeName = best.bridgeName;
  r.tool = best.tool;
  r.fromNetwork = best.fromNetwork.chainId;
  r.toNetwork = best.toNetwork.chainId;
  r.maxAmountIn = best.maxAmountIn.toDecimal();
  r.amountIn = best.amountIn.toDecimal();
  r.amountOut = best.amountOut.toDecimal();
  r.gasAmount = std::to_string(best.gasAmount);
  r.gasFees = std::make_shared<GasFeesItem>(best.gasFees ? *best.gasFees : GasFees{});
  r.tokenFees = best.tokenFees;
  r.cost = best.cost;
  r.estimatedTime = best.estimatedTime;
  r.amountInLocked = best.amountInLocked;
  r.isFirstSimpleTx = best.isFirstSimpleTx;
  r.isFirstBridgeTx = best.isFirstBridgeTx;
  r.approvalRequired = best.approvalRequired;
  r.approvalGasFees = best.approvalGasFees;
  r.approvalAmountRequired = best.approvalAmountRequired.toDecimal();
  r.approvalContractAddress = best.approvalContractAddress;
  r.slippagePercentage = best.slippagePercentage;
  r.txFeeInWei = path.txFee.toDecimal();
  r.txL1FeeInWei = path.txL1Fee.toDecimal();
  r.approvalFeeInWei = path.approvalFee.toDecimal();
  r.approvalL1FeeInWei = path.approvalL1Fee.toDecimal();
  return r;
}

}  // namespace

void updatedNetworksWithRoutes(NetworkRouteModel& from, NetworkRouteModel& to, const SuggestedRouteModel& paths,
                               const ChainsWithNoGas& chainsWithNoGas) {
  // Both models must be cleared first, because takePathFrom appends destinations and takePathTo
  // adds to the amount already there; otherwise a second result would pile onto the first. Enabled
  // and preferred flags stay as they are.
  from.resetPathData();
  to.resetPathData();
  for (const auto& item : paths.items()) {
    if (!item) continue;
    const SuggestedRoute& path = item->fields();
    // Gas matters on the chain a path leaves, so only the source chain is looked up; the
    // destination rows keep the gas flag the reset gave them.
    const bool noGas = std::any_of(chainsWithNoGas.begin(), chainsWithNoGas.end(),
                                   [&](const auto& entry) { return entry.first == path.fromNetwork; });
    from.takePathFrom(path.fromNetwork, path.amountIn, path.toNetwork, !noGas);
    to.takePathTo(path.toNetwork, path.amountOut);
  }
}

std::shared_ptr<TransactionRoutes> transactionRoutesFrom(const transaction::RoutesReadyArgs& args) {
  // An answer without a suggestion is read as an empty one, giving an object with no paths and not
  // null. It is static so that the reference below stays valid.
  static const transaction::RouteSuggestionDto kNone;
  const auto& suggestion = args.suggestedRoutes ? *args.suggestedRoutes : kNone;
  // The two lists are paired by index, so with unequal lengths fees could land on the wrong path.
  if (suggestion.best.size() != suggestion.bestRoute.size()) {
    kLog.error("suggestedRoutes.best and suggestedRoutes.bestRoute have different lengths");
    return nullptr;
  }
  std::vector<std::shared_ptr<SuggestedRouteItem>> items;
  for (std::size_t i = 0; i < suggestion.best.size(); ++i) {
    // A pair with either half missing is dropped whole, so the model can hold fewer paths than the
    // answer.
    if (!suggestion.best[i] || !suggestion.bestRoute[i]) continue;
    items.push_back(std::make_shared<SuggestedRouteItem>(routeOf(*suggestion.best[i], *suggestion.bestRoute[i])));
  }
  auto model = std::make_shared<SuggestedRouteModel>();
  model->setItems(std::move(items));
  GasEstimate totals;
  if (suggestion.gasTimeEstimate)
    totals = {suggestion.gasTimeEstimate->totalFeesInNativeCrypto, suggestion.gasTimeEstimate->totalTokenFees,
              suggestion.gasTimeEstimate->totalTime};
  auto estimate = std::make_shared<GasEstimateItem>(totals);
  std::vector<std::shared_ptr<NetworkRouteItem>> toRows;
  for (const auto& to : suggestion.toNetworks) {
    if (!to) continue;
    // A destination row knows only its chain and the amount arriving; the rest is filler: layer 0,
    // preferred, a new zero balance, no amount in and no onward chains.
    toRows.push_back(newNetworkRouteItem(to->chainId, 0, true, wallet_common::newCurrencyAmount(0, "", "", 0, true),
                                         "", to->amountOut.toDecimal(), {}));
  }
  auto toNetworks = std::make_shared<NetworkRouteModel>();
  toNetworks->setItems(std::move(toRows));
  return newTransactionRoutes(args.uuid, std::move(model), std::move(estimate), suggestion.amountToReceive,
                              std::move(toNetworks), suggestion.rawPaths);
}

}  // namespace send
