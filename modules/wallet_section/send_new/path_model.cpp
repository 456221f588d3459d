/*
 * Presents the paths of a suggested route to QML as rows, with one named role for each value of a
 * PathItem. The role table ties each name to a field or method, and the RowsModel base does the
 * lookup from it. The row number is the exception: an item does not know its position, so dataImpl
 * answers that role itself. The module replaces all rows at once through setItems.
 */
#include "modules/wallet_section/send_new/path_model.h"

namespace wallet_send_new {

namespace {

// Must stay the number of the "index" entry, which is therefore the first in the table below.
// Putting another role before it would make dataImpl return row numbers for that role.
constexpr int kIndexRole = bridge::kFirstRole;

// Built on the first call and shared by every PathModel afterwards. The constructor hands the
// table out by reference, and being static it outlives any model that uses it.
const bridge::RoleTable<PathItem>& pathRoles() {
  using namespace bridge;
  using P = PathItem;
  // The names are what QML delegates use, so renaming one here breaks them without a compile
  // error, while a renamed C++ member is caught by the compiler. The "index" getter returns an
  // empty QVariant merely to hold its place. The last entry, estimatedTime, is bound to a method,
  // so its value is computed from the item's processor and times and not stored.
  static const RoleTable<PathItem> table{
      // The row number, which the model gives itself (see dataImpl).
      role<PathItem>("index", +[](const PathItem&) { return QVariant(); }),
      role<&P::processorName>("processorName"),
      role<&P::fromChain>("fromChain"),
      role<&P::fromChainEIP1559Compliant>("fromChainEIP1559Compliant"),
      role<&P::fromChainNoBaseFee>("fromChainNoBaseFee"),
      role<&P::fromChainNoPriorityFee>("fromChainNoPriorityFee"),
      role<&P::toChain>("toChain"),
      role<&P::fromToken>("fromToken"),
      role<&P::toToken>("toToken"),
      role<&P::amountIn>("amountIn"),
      role<&P::amountInLocked>("amountInLocked"),
      role<&P::amountOut>("amountOut"),
      role<&P::suggestedNonEIP1559GasPrice>("suggestedNonEIP1559GasPrice"),
      role<&P::suggestedNonEIP1559EstimatedTime>("suggestedNonEIP1559EstimatedTime"),
      role<&P::suggestedMaxFeesPerGasLowLevel>("suggestedMaxFeesPerGasLowLevel"),
      role<&P::suggestedPriorityFeePerGasLowLevel>("suggestedPriorityFeePerGasLowLevel"),
      role<&P::suggestedEstimatedTimeLowLevel>("suggestedEstimatedTimeLowLevel"),
      role<&P::suggestedMaxFeesPerGasMediumLevel>("suggestedMaxFeesPerGasMediumLevel"),
      role<&P::suggestedPriorityFeePerGasMediumLevel>("suggestedPriorityFeePerGasMediumLevel"),
      role<&P::suggestedEstimatedTimeMediumLevel>("suggestedEstimatedTimeMediumLevel"),
      role<&P::suggestedMaxFeesPerGasHighLevel>("suggestedMaxFeesPerGasHighLevel"),
      role<&P::suggestedPriorityFeePerGasHighLevel>("suggestedPriorityFeePerGasHighLevel"),
      role<&P::suggestedEstimatedTimeHighLevel>("suggestedEstimatedTimeHighLevel"),
      role<&P::suggestedMinPriorityFee>("suggestedMinPriorityFee"),
      role<&P::suggestedMaxPriorityFee>("suggestedMaxPriorityFee"),
      role<&P::currentBaseFee>("currentBaseFee"),
      role<&P::suggestedTxNonce>("suggestedTxNonce"),
      role<&P::suggestedTxGasAmount>("suggestedTxGasAmount"),
      role<&P::suggestedApprovalTxNonce>("suggestedApprovalTxNonce"),
      role<&P::suggestedApprovalGasAmount>("suggestedApprovalGasAmount"),
      role<&P::txNonce>("txNonce"),
      role<&P::txGasPrice>("txGasPrice"),
      role<&P::txGasFeeMode>("txGasFeeMode"),
      role<&P::txMaxFeesPerGas>("txMaxFeesPerGas"),
      role<&P::txBaseFee>("txBaseFee"),
      role<&P::txPriorityFee>("txPriorityFee"),
      role<&P::txGasAmount>("txGasAmount"),
      role<&P::txBonderFees>("txBonderFees"),
      role<&P::txTokenFees>("txTokenFees"),
      role<&P::txEstimatedTime>("txEstimatedTime"),
      role<&P::txFee>("txFee"),
      role<&P::txL1Fee>("txL1Fee"),
      role<&P::txTotalFee>("txTotalFee"),
      role<&P::approvalRequired>("approvalRequired"),
      role<&P::approvalAmountRequired>("approvalAmountRequired"),
      role<&P::approvalContractAddress>("approvalContractAddress"),
      role<&P::approvalTxNonce>("approvalTxNonce"),
      role<&P::approvalGasPrice>("approvalGasPrice"),
      role<&P::approvalGasFeeMode>("approvalGasFeeMode"),
      role<&P::approvalMaxFeesPerGas>("approvalMaxFeesPerGas"),
      role<&P::approvalBaseFee>("approvalBaseFee"),
      role<&P::approvalPriorityFee>("approvalPriorityFee"),
      role<&P::approvalGasAmount>("approvalGasAmount"),
      role<&P::approvalEstimatedTime>("approvalEstimatedTime"),
      role<&P::approvalFee>("approvalFee"),
      role<&P::approvalL1Fee>("approvalL1Fee"),
      role<&P::estimatedTime>("estimatedTime"),
  };
  return table;
}

}  // namespace

// Rows start out empty; the base gets only the table, and the items come later through setItems.
PathModel::PathModel(QObject* parent) : RowsModel(pathRoles(), parent) {}

// Replaces the whole list without comparing old and new rows. The module passes an empty list when
// a new request starts and the finished route when it arrives. The vector holds shared pointers to
// constant items, so passing it on copies no path data.
void PathModel::setItems(const std::vector<std::shared_ptr<const PathItem>>& items) { resetItems(items); }

QVariant PathModel::dataImpl(int row, int role) const {
  // Answered before the base is asked, because the table's getter for this role sees only the item
  // and would give an empty value. Rows count from 0, so the third path reports 2. The row is
  // widened to qlonglong, the 64-bit type that QVariant accepts directly.
  if (role == kIndexRole) return QVariant(qlonglong(row));
  return RowsModel::dataImpl(row, role);
}

}  // namespace wallet_send_new
