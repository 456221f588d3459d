/*
 * Converts router paths to the older path form and sums them up into one route suggestion.
 * buildRouteSuggestion converts each path through toLegacyPath, sorts the results together with
 * the router paths, marks them by position, and then adds up fees, time classes and amounts. The
 * order matters: sorting reads the networks that the conversion filled in, and the totals read its
 * fees. Amounts are 256-bit integers in base units until unitsOf makes them doubles, so the fee
 * totals are approximate while the received amounts stay exact.
 */
#include "services/transaction/route_suggestion.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/utils/amounts.h"

namespace transaction {

namespace {

const vlog::Logger kConversionLog{""};

constexpr int kGweiDecimals = 9;
constexpr int kNativeDecimals = 18;
// 10^77 is the largest power of ten below 2^256.
constexpr std::int64_t kMaxDecimals = 77;

}  // namespace

double unitsOf(const UInt256& amount, std::int64_t decimals) {
  // Checked before the cast to int, which would otherwise turn 4294967305 into 9.
  if (decimals < 0 || decimals > kMaxDecimals) throw ValueError("invalid decimals: " + std::to_string(decimals));
  const std::string text = toDecimalString(amount, static_cast<int>(decimals));
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be read as a number; 1500000000 with 9 decimals gives 1.5.
  if (ec != std::errc() || end != text.data() + text.size()) throw ValueError("invalid float: " + text);
  return value;
}

namespace {

void convert(const records::router::RouterPathDto& p, LegacyPathDto& out) {
  const auto& levels = p.suggestedLevelsForMaxFeesPerGas;
  if (!levels) throw ValueError("the path has no fee levels");
  auto fees = std::make_shared<LegacyGasFeesDto>();
  fees->baseFee = unitsOf(p.txBaseFee, kGweiDecimals);
  fees->maxPriorityFeePerGas = unitsOf(p.txPriorityFee, kGweiDecimals);
  fees->maxFeePerGasL = unitsOf(levels->low, kGweiDecimals);
  fees->maxFeePerGasM = unitsOf(levels->medium, kGweiDecimals);
  fees->maxFeePerGasH = unitsOf(levels->high, kGweiDecimals);
  fees->l1GasFee = unitsOf(p.txL1Fee, kGweiDecimals);
  fees->eip1559Enabled = true;

  out.bridgeName = p.processorName;
  out.tool = p.tool;
  out.fromNetwork = p.fromChain;
  out.toNetwork = p.toChain;
  out.fromToken = p.fromToken;
  out.toToken = p.toToken;
  // Handed over only once every fee has converted, so a path has either a complete fees record or
  // none.
  out.gasFees = std::move(fees);

  // A token without decimals counts its fees in whole units: divided by 1.
  const std::int64_t decimals = p.fromToken.decimals;
  // The first use of the token's decimals, and the range check that the cast on the next line
  // relies on. If it raises, the networks and gas fees set above remain, while the amounts, gas
  // amount and time class below keep their defaults.
  out.tokenFees = unitsOf(p.txTokenFees, decimals);
  out.bonderFees = toDecimalString(p.txBonderFees, static_cast<int>(decimals));
  out.bonderFeesInBaseUnits = p.txBonderFees;
  // With 6 decimals, token fees of 2000000 and bonder fees of 500000 give 2.5.
  out.tokenFees += unitsOf(p.txBonderFees, decimals);

  out.amountIn = p.amountIn;
  out.amountOut = p.amountOut;
  out.approvalRequired = p.approvalRequired;
  out.approvalAmountRequired = p.approvalAmountRequired;
  out.approvalContractAddress = p.approvalContractAddress;
  out.amountInLocked = p.amountInLocked;
  // A negative amount would become a huge unsigned number, so it counts as 0.
  out.gasAmount = p.txGasAmount > 0 ? static_cast<std::uint64_t>(p.txGasAmount) : 0;

  out.estimatedTime = timeClass(p.txEstimatedTime, p.approvalEstimatedTime, p.routeExecutionDuration);
  // Read with 18 decimals instead of 9, the price is already in native units: 2 gwei is
  // 0.000000002, which times 50000 gas gives 0.0001, plus the L1 fee.
  out.approvalGasFees = unitsOf(levels->medium, kNativeDecimals) * static_cast<double>(p.approvalGasAmount) +
                        unitsOf(p.approvalL1Fee, kNativeDecimals);
}

// The native-currency fees of one path, from what its conversion filled in; a path
// without a fees record counts none.
double nativeFees(const LegacyPathDto& path) {
  if (!path.gasFees) return 0;
  const LegacyGasFeesDto& fees = *path.gasFees;
  const double price = fees.eip1559Enabled ? fees.maxFeePerGasM : fees.gasPrice;
  // The price goes back to base units so that the product with the gas amount is taken in
  // integers: 30 gwei times 21000 gas is 630000 gwei, or 0.00063.
  double total = unitsOf(toBaseUnits(price, kGweiDecimals) * UInt256(path.gasAmount), kNativeDecimals);
  total += unitsOf(toBaseUnits(fees.l1GasFee, kGweiDecimals), kNativeDecimals);
  return total + path.approvalGasFees;
}

}  // namespace

bool isCommunitySendType(SendType type) {
  const auto value = static_cast<int>(type);
  // Relies on the community values standing next to each other in SendType; a value put between
  // them would count as a community type.
  return value >= static_cast<int>(SendType::CommunityBurn) && value <= static_cast<int>(SendType::CommunitySetSignerPubKey);
}

std::int64_t timeClass(std::int64_t txSeconds, std::int64_t approvalSeconds, std::int64_t executionSeconds) {
  // Summed wide, so that three large durations do not wrap to a short one.
  const __int128 t = static_cast<__int128>(txSeconds) + approvalSeconds + executionSeconds;
  // The limits are exclusive up to 240 and inclusive at 300: a sum of 120 is class 4, 300 is class
  // 6 and 301 is class 7.
  if (t <= 0) return 0;
  if (t < 30) return 1;
  if (t < 60) return 2;
  if (t < 120) return 3;
  if (t < 180) return 4;
  if (t < 240) return 5;
  if (t <= 300) return 6;
  return 7;
}

std::shared_ptr<LegacyPathDto> toLegacyPath(const records::router::RouterPathDto& path) {
  auto legacy = std::make_shared<LegacyPathDto>();
  try {
    convert(path, *legacy);
  } catch (const VeltrixError& error) {
    kConversionLog.error("Error converting to old path", {{"msg", error.what()}});
  }
  legacy->isFirstSimpleTx = false;
  legacy->isFirstBridgeTx = false;
  return legacy;
}

std::shared_ptr<RouteSuggestionDto> buildRouteSuggestion(const records::router::RouterPaths& paths,
                                                         std::string rawPaths) {
  std::vector<std::shared_ptr<LegacyPathDto>> legacy;
  legacy.reserve(paths.size());
  for (const auto& path : paths) legacy.push_back(toLegacyPath(*path));

  // One stable permutation orders both lists, so best[i] stays the form of bestRoute[i].
  std::vector<std::size_t> order(paths.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // From-chains 10, 1, 10 give the order 1, 0, 2: paths from the same chain stay as the router
  // listed them.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return legacy[a]->fromNetwork.chainId < legacy[b]->fromNetwork.chainId;
  });

  auto suggestion = std::make_shared<RouteSuggestionDto>();
  suggestion->rawPaths = std::move(rawPaths);
  suggestion->best.reserve(order.size());
  suggestion->bestRoute.reserve(order.size());
  for (std::size_t i : order) {
    suggestion->best.push_back(legacy[i]);
    suggestion->bestRoute.push_back(paths[i]);
  }
  for (std::size_t i = 0; i < suggestion->best.size(); ++i) {
    LegacyPathDto& path = *suggestion->best[i];
    // Set after sorting, because it marks the path that comes first in `best`.
    if (i == 0) path.isFirstSimpleTx = true;
    if (path.bridgeName != "Transfer") path.isFirstBridgeTx = true;
  }

  // Made even for an empty route, whose totals are then 0 rather than missing.
  auto estimate = std::make_shared<GasTimeEstimateDto>();
  for (const auto& path : suggestion->best) {
    estimate->totalFeesInNativeCrypto += nativeFees(*path);
    estimate->totalTokenFees += path->tokenFees;
    estimate->totalTime += path->estimatedTime;
    suggestion->amountToReceive += path->amountOut;
    auto known = std::find_if(suggestion->toNetworks.begin(), suggestion->toNetworks.end(),
                              [&](const auto& entry) { return entry->chainId == path->toNetwork.chainId; });
    // The first path to a chain creates its entry and later ones add to it: 5 and 7 to the same
    // chain give one entry of 12. Entries therefore stand in the order in which `best` first
    // reaches each chain.
    if (known == suggestion->toNetworks.end()) {
      auto entry = std::make_shared<ToNetworkAmountDto>();
      entry->chainId = path->toNetwork.chainId;
      entry->chainName = path->toNetwork.chainName;
      entry->iconUrl = path->toNetwork.iconUrl;
      entry->amountOut = path->amountOut;
      suggestion->toNetworks.push_back(std::move(entry));
    } else {
      (*known)->amountOut += path->amountOut;
    }
  }
  suggestion->gasTimeEstimate = std::move(estimate);
  return suggestion;
}

}  // namespace transaction
