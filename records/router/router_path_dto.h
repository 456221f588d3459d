// One path of a route the backend's router suggests ("wallet.suggested.routes"):
// where the value goes from and to, the amounts, the fee levels the router offers
// and the fees, gas and nonces it chose for the transaction and for an approval
// before it. Also the router's error record. Read only, from the signal's JSON.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "records/router/quantities.h"
#include "records/wallet/network_dto.h"
#include "records/wallet/token_dto.h"

namespace records::router {

struct SuggestedNonEIP1559FeesDto {
  UInt256 gasPrice;
  std::int64_t estimatedTime = 0;
};

// Three levels, each a maximum fee per gas, a priority fee and a time.
struct SuggestedLevelsForMaxFeesPerGasDto {
  UInt256 low;
  UInt256 lowPriority;
  std::int64_t lowEstimatedTime = 0;
  UInt256 medium;
  UInt256 mediumPriority;
  std::int64_t mediumEstimatedTime = 0;
  UInt256 high;
  UInt256 highPriority;
  std::int64_t highEstimatedTime = 0;
};

// The router's code is a text, not a number.
struct ErrorResponse {
  std::string details;
  std::string code;
};

struct RouterPathDto {
  std::string routerInputParamsUuid;
  std::string processorName;
  std::string tool;
  records::wallet::NetworkDto fromChain;
  records::wallet::NetworkDto toChain;
  records::wallet::TokenDto fromToken;
  records::wallet::TokenDto toToken;
  UInt256 amountIn;
  bool amountInLocked = false;
  UInt256 amountOut;
  std::shared_ptr<SuggestedNonEIP1559FeesDto> suggestedNonEIP1559Fees;
  std::shared_ptr<SuggestedLevelsForMaxFeesPerGasDto> suggestedLevelsForMaxFeesPerGas;
  UInt256 maxFeesPerGas;
  UInt256 suggestedMinPriorityFee;
  UInt256 suggestedMaxPriorityFee;
  UInt256 currentBaseFee;
  UInt256 suggestedTxNonce;
  std::int64_t suggestedTxGasAmount = 0;
  UInt256 suggestedApprovalTxNonce;
  std::int64_t suggestedApprovalGasAmount = 0;
  std::string usedContractAddress;
  UInt256 txNonce;
  UInt256 txGasPrice;
  std::int64_t txGasFeeMode = 0;
  UInt256 txMaxFeesPerGas;
  UInt256 txBaseFee;
  UInt256 txPriorityFee;
  std::int64_t txGasAmount = 0;
  UInt256 txBonderFees;
  UInt256 txTokenFees;
  std::int64_t txEstimatedTime = 0;
  std::int64_t routeExecutionDuration = 0;
  UInt256 txFee;
  UInt256 txL1Fee;
  bool approvalRequired = false;
  UInt256 approvalAmountRequired;
  std::string approvalContractAddress;
  UInt256 approvalTxNonce;
  UInt256 approvalGasPrice;
  std::int64_t approvalGasFeeMode = 0;
  UInt256 approvalMaxFeesPerGas;
  UInt256 approvalBaseFee;
  UInt256 approvalPriorityFee;
  std::int64_t approvalGasAmount = 0;
  std::int64_t approvalEstimatedTime = 0;
  UInt256 approvalFee;
  UInt256 approvalL1Fee;
  UInt256 txTotalFee;
};

using RouterPaths = std::vector<std::shared_ptr<RouterPathDto>>;

// One path; an element that is no object fails like a missing member.
std::shared_ptr<RouterPathDto> toRouterPathDto(const nlohmann::ordered_json& node);

// The paths of a "Route" value, in array order; anything but an array gives none.
// The first failure fails the whole list: a missing required member ("key not
// found: FromChain"), an element that is no object, a network or token the record
// codec refuses, a malformed quantity.
RouterPaths toRouterPathDtos(const nlohmann::ordered_json& node);

// Zeros for a node that is no object.
std::shared_ptr<SuggestedNonEIP1559FeesDto> toSuggestedNonEIP1559FeesDto(const nlohmann::ordered_json& node);
std::shared_ptr<SuggestedLevelsForMaxFeesPerGasDto> toSuggestedLevelsForMaxFeesPerGasDto(
    const nlohmann::ordered_json& node);
// Empty texts for a node that is no object; a member that is no string is empty.
std::shared_ptr<ErrorResponse> toErrorResponse(const nlohmann::ordered_json& node);

}  // namespace records::router
