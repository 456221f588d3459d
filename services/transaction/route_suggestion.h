// A route answer as the send screens take it: each router path in the older path
// form with its fees in gwei and its time class, the totals of the route, the amount
// that arrives and the amounts per destination network, and the event record of
// "suggestedRoutesReady" with the community fee totals.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events/args.h"
#include "core/utils/uint256.h"
#include "records/router/router_path_dto.h"
#include "records/wallet/network_dto.h"
#include "records/wallet/token_dto.h"
#include "records/wallet/transaction_event_args.h"

namespace wallet_common { class CurrencyAmount; }

namespace transaction {

using records::wallet::SendType;

// Fees in gwei.
struct LegacyGasFeesDto {
  double gasPrice = 0;
  double baseFee = 0;
  double maxPriorityFeePerGas = 0;
  double maxFeePerGasL = 0;
  double maxFeePerGasM = 0;
  double maxFeePerGasH = 0;
  double l1GasFee = 0;
  bool eip1559Enabled = false;
};

struct LegacyPathDto {
  std::string bridgeName;
  std::string tool;
  records::wallet::NetworkDto fromNetwork;
  records::wallet::NetworkDto toNetwork;
  records::wallet::TokenDto fromToken;
  records::wallet::TokenDto toToken;
  UInt256 maxAmountIn;
  UInt256 amountIn;
  UInt256 amountOut;
  std::uint64_t gasAmount = 0;
  std::shared_ptr<LegacyGasFeesDto> gasFees;  // none when the path's fees could not be read
  double tokenFees = 0;                       // token and bonder fees in whole from-token units
  std::string bonderFees;
  UInt256 bonderFeesInBaseUnits;
  double cost = 0;
  std::int64_t estimatedTime = 0;  // time class 0 to 7
  bool amountInLocked = false;
  bool isFirstSimpleTx = false;
  bool isFirstBridgeTx = false;
  bool approvalRequired = false;
  double approvalGasFees = 0;  // in whole native-currency units
  UInt256 approvalAmountRequired;
  std::string approvalContractAddress;
  double slippagePercentage = 0;
};

struct GasTimeEstimateDto {
  double totalFeesInNativeCrypto = 0;
  double totalTokenFees = 0;
  std::int64_t totalTime = 0;  // the sum of the time classes
};

struct ToNetworkAmountDto {
  std::int64_t chainId = 0;
  std::string chainName;
  std::string iconUrl;
  UInt256 amountOut;
};

struct RouteSuggestionDto {
  // best[i] is the converted form of bestRoute[i]: both in ascending from-chain order.
  std::vector<std::shared_ptr<LegacyPathDto>> best;
  records::router::RouterPaths bestRoute;
  std::string rawPaths;
  std::shared_ptr<GasTimeEstimateDto> gasTimeEstimate;
  UInt256 amountToReceive;
  std::vector<std::shared_ptr<ToNetworkAmountDto>> toNetworks;
};

struct CostPerPath {
  std::string contractUniqueKey;
  std::shared_ptr<wallet_common::CurrencyAmount> nativeCryptoFee;
  std::shared_ptr<wallet_common::CurrencyAmount> fiatFee;
};

// "suggestedRoutesReady"
struct RoutesReadyArgs : Args {
  std::string uuid;
  SendType sendType = SendType::Transfer;
  std::shared_ptr<RouteSuggestionDto> suggestedRoutes;
  records::router::RouterPaths bestRoute;
  std::string errCode;
  std::string errDescription;
  // Filled for the community send types only.
  std::vector<CostPerPath> costPerPath;
  std::shared_ptr<wallet_common::CurrencyAmount> totalNative;
  std::shared_ptr<wallet_common::CurrencyAmount> totalFiat;
};

// Send types 9 to 15, the community token operations.
bool isCommunitySendType(SendType type);

// The amount in units of 10^decimals (0 decimals: the amount itself), read back from
// its decimal text without the locale. Decimals beyond 0 to 77 are a ValueError.
double unitsOf(const UInt256& amount, std::int64_t decimals);

// The time class of a path's three durations in seconds: 0 for none, then 1 below
// 30 s, 2 below 60, 3 below 120, 4 below 180, 5 below 240, 6 up to 300, 7 beyond.
std::int64_t timeClass(std::int64_t txSeconds, std::int64_t approvalSeconds, std::int64_t executionSeconds);

// One router path in the older form. A value that does not convert (decimals out of
// range, say) stops the conversion there and is logged: the path keeps what was
// filled, and without fee levels it has no gasFees.
std::shared_ptr<LegacyPathDto> toLegacyPath(const records::router::RouterPathDto& path);

// The whole suggestion of the router's paths: converted, put in ascending from-chain
// order (stable, and the router paths by the same permutation), with the totals.
std::shared_ptr<RouteSuggestionDto> buildRouteSuggestion(const records::router::RouterPaths& paths,
                                                         std::string rawPaths);

}  // namespace transaction
