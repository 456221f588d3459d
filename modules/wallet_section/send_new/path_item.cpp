/*
 * Flattens a router path into the item that the second send form displays, and works out how long
 * the path takes. pathItemFrom fills a local PathItem field by field, turning big numbers into
 * decimal text, and newPathItem then moves it into a shared constant object. After that step the
 * item can be read from several places but not altered, so a changed path needs a new item.
 */
#include "modules/wallet_section/send_new/path_item.h"

#include "records/router/quantities.h"
#include "records/router/router_path_dto.h"

namespace wallet_send_new {

namespace {

// The two overloads let pathItemFrom treat 256-bit and 64-bit fields alike: a value of 21000
// becomes "21000" through either. Text is used because a 256-bit amount does not fit the integers
// QML can hold exactly.
QString digits(const UInt256& value) { return QString::fromStdString(records::router::uint256ToDecimalText(value)); }
QString digits(std::int64_t value) { return QString::number(value); }

}  // namespace

// With a transaction time of 3 and an approval time of 2, "Hop" gives 4, "Paraswap" gives 5 and
// any other name gives 3. The names are compared exactly, including case, so a differently spelled
// processor falls through to the last line. approvalRequired is not consulted; the approval time
// is added as it stands.
std::int64_t PathItem::estimatedTime() const {
  if (processorName == QLatin1String("Hop")) return txEstimatedTime + 1;
  if (processorName == QLatin1String("Paraswap")) return txEstimatedTime + approvalEstimatedTime;
  return txEstimatedTime;
}

// Takes the fields by value so that a caller can move them in, as pathItemFrom does, without
// copying the many strings.
std::shared_ptr<const PathItem> newPathItem(PathItem fields) {
  return std::make_shared<const PathItem>(std::move(fields));
}

// A new field in PathItem needs a line here, or it silently keeps its default, and a role in the
// path model before QML can see it.
std::shared_ptr<const PathItem> pathItemFrom(const records::router::RouterPathDto& p) {
  PathItem i;
  i.processorName = QString::fromStdString(p.processorName);
  i.fromChain = p.fromChain.chainId;
  i.fromChainEIP1559Compliant = p.fromChain.eip1559Enabled;
  i.fromChainNoBaseFee = p.fromChain.noBaseFee;
  i.fromChainNoPriorityFee = p.fromChain.noPriorityFee;
  i.toChain = p.toChain.chainId;
  i.amountIn = digits(p.amountIn);
  i.amountInLocked = p.amountInLocked;
  i.amountOut = digits(p.amountOut);
  // The legacy fees may be absent from a path. The default record stands in for them, so the lines
  // below need no check. It is a named local because legacy is a reference and may refer to it
  // until both values are read.
  const records::router::SuggestedNonEIP1559FeesDto noFees;
  const auto& legacy = p.suggestedNonEIP1559Fees ? *p.suggestedNonEIP1559Fees : noFees;
  i.suggestedNonEIP1559GasPrice = digits(legacy.gasPrice);
  i.suggestedNonEIP1559EstimatedTime = legacy.estimatedTime;
  // The same approach for the three fee levels: if the path has none, low, medium and high are all
  // filled from the default record.
  const records::router::SuggestedLevelsForMaxFeesPerGasDto noLevels;
  const auto& levels = p.suggestedLevelsForMaxFeesPerGas ? *p.suggestedLevelsForMaxFeesPerGas : noLevels;
  i.suggestedMaxFeesPerGasLowLevel = digits(levels.low);
  i.suggestedPriorityFeePerGasLowLevel = digits(levels.lowPriority);
  i.suggestedEstimatedTimeLowLevel = levels.lowEstimatedTime;
  i.suggestedMaxFeesPerGasMediumLevel = digits(levels.medium);
  i.suggestedPriorityFeePerGasMediumLevel = digits(levels.mediumPriority);
  i.suggestedEstimatedTimeMediumLevel = levels.mediumEstimatedTime;
  i.suggestedMaxFeesPerGasHighLevel = digits(levels.high);
  i.suggestedPriorityFeePerGasHighLevel = digits(levels.highPriority);
  i.suggestedEstimatedTimeHighLevel = levels.highEstimatedTime;
  i.suggestedMinPriorityFee = digits(p.suggestedMinPriorityFee);
  i.suggestedMaxPriorityFee = digits(p.suggestedMaxPriorityFee);
  i.currentBaseFee = digits(p.currentBaseFee);
  i.suggestedTxNonce = digits(p.suggestedTxNonce);
  i.suggestedTxGasAmount = digits(p.suggestedTxGasAmount);
  i.suggestedApprovalTxNonce = digits(p.suggestedApprovalTxNonce);
  i.suggestedApprovalGasAmount = digits(p.suggestedApprovalGasAmount);
  i.txNonce = digits(p.txNonce);
  i.txGasPrice = digits(p.txGasPrice);
  i.txGasFeeMode = p.txGasFeeMode;
  i.txMaxFeesPerGas = digits(p.txMaxFeesPerGas);
  i.txBaseFee = digits(p.txBaseFee);
  i.txPriorityFee = digits(p.txPriorityFee);
  i.txGasAmount = digits(p.txGasAmount);
  i.txBonderFees = digits(p.txBonderFees);
  i.txTokenFees = digits(p.txTokenFees);
  i.txEstimatedTime = p.txEstimatedTime;
  i.txFee = digits(p.txFee);
  i.txL1Fee = digits(p.txL1Fee);
  i.txTotalFee = digits(p.txTotalFee);
  i.approvalRequired = p.approvalRequired;
  i.approvalAmountRequired = digits(p.approvalAmountRequired);
  i.approvalContractAddress = QString::fromStdString(p.approvalContractAddress);
  i.approvalTxNonce = digits(p.approvalTxNonce);
  i.approvalGasPrice = digits(p.approvalGasPrice);
  i.approvalGasFeeMode = p.approvalGasFeeMode;
  i.approvalMaxFeesPerGas = digits(p.approvalMaxFeesPerGas);
  i.approvalBaseFee = digits(p.approvalBaseFee);
  i.approvalPriorityFee = digits(p.approvalPriorityFee);
  i.approvalGasAmount = digits(p.approvalGasAmount);
  i.approvalEstimatedTime = p.approvalEstimatedTime;
  i.approvalFee = digits(p.approvalFee);
  i.approvalL1Fee = digits(p.approvalL1Fee);
  return newPathItem(std::move(i));
}

}  // namespace wallet_send_new
