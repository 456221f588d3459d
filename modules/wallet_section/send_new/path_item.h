// One path of a suggested route as the second send form shows it: a flat, unchanging
// record of the router path's texts, integers and flags. Amounts, gas prices, fees and
// nonces are plain decimal digits (base units, wei for fees; "0" for zero); the four gas
// amounts are their decimal text. The token records of the path are not carried:
// fromToken and toToken are always empty.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>

namespace records::router { struct RouterPathDto; }

namespace wallet_send_new {

struct PathItem {
  QString processorName;
  std::int64_t fromChain = 0;
  bool fromChainEIP1559Compliant = false;
  bool fromChainNoBaseFee = false;
  bool fromChainNoPriorityFee = false;
  std::int64_t toChain = 0;
  QString fromToken;
  QString toToken;
  QString amountIn;
  bool amountInLocked = false;
  QString amountOut;
  QString suggestedNonEIP1559GasPrice;
  std::int64_t suggestedNonEIP1559EstimatedTime = 0;
  QString suggestedMaxFeesPerGasLowLevel;
  QString suggestedPriorityFeePerGasLowLevel;
  std::int64_t suggestedEstimatedTimeLowLevel = 0;
  QString suggestedMaxFeesPerGasMediumLevel;
  QString suggestedPriorityFeePerGasMediumLevel;
  std::int64_t suggestedEstimatedTimeMediumLevel = 0;
  QString suggestedMaxFeesPerGasHighLevel;
  QString suggestedPriorityFeePerGasHighLevel;
  std::int64_t suggestedEstimatedTimeHighLevel = 0;
  QString suggestedMinPriorityFee;
  QString suggestedMaxPriorityFee;
  QString currentBaseFee;
  QString suggestedTxNonce;
  QString suggestedTxGasAmount;
  QString suggestedApprovalTxNonce;
  QString suggestedApprovalGasAmount;
  QString txNonce;
  QString txGasPrice;
  std::int64_t txGasFeeMode = 0;
  QString txMaxFeesPerGas;
  QString txBaseFee;
  QString txPriorityFee;
  QString txGasAmount;
  QString txBonderFees;
  QString txTokenFees;
  std::int64_t txEstimatedTime = 0;
  QString txFee;
  QString txL1Fee;
  QString txTotalFee;
  bool approvalRequired = false;
  QString approvalAmountRequired;
  QString approvalContractAddress;
  QString approvalTxNonce;
  QString approvalGasPrice;
  std::int64_t approvalGasFeeMode = 0;
  QString approvalMaxFeesPerGas;
  QString approvalBaseFee;
  QString approvalPriorityFee;
  QString approvalGasAmount;
  std::int64_t approvalEstimatedTime = 0;
  QString approvalFee;
  QString approvalL1Fee;

  // The time the path takes: a Hop bridge adds one to the transaction's time, a
  // Paraswap swap adds its approval's; any other processor takes the transaction's.
  std::int64_t estimatedTime() const;
};

// An item holding the given fields; items are never changed once made.
std::shared_ptr<const PathItem> newPathItem(PathItem fields);

// The item of one router path.
std::shared_ptr<const PathItem> pathItemFrom(const records::router::RouterPathDto& path);

}  // namespace wallet_send_new
