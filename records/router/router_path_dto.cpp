/*
 * Builds route path records, with their fee records, and error records from the router's JSON. Six
 * members of a path must be present: both chains, both tokens and the two fee suggestions; the
 * other members fall back to defaults when missing or of another kind. toRouterPathDtos applies
 * toRouterPathDto to each array element, and an exception from any of them leaves the caller
 * without a list.
 */
#include "records/router/router_path_dto.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/field_table.h"
#include "records/router/node_fields.h"

namespace records::router {

namespace {

// Presence is checked first, so a missing record fails with its key in the message; the content is
// then left to the record codec in lenient mode.
template <class Dto>
Dto requiredRecord(const Node& object, const char* key) {
  return records::fromTree<Dto>(requiredMember(object, key), records::Mode::Lenient);
}

}  // namespace

// The explicit object check gives a fitting message; without it, a node of another kind would fail
// later as a missing "FromChain". Keys are case-sensitive: those of the path start with a capital,
// those inside the fee records with a small letter.
std::shared_ptr<RouterPathDto> toRouterPathDto(const Node& node) {
  if (!node.is_object()) throw ValueError("route path is not an object");
  auto p = std::make_shared<RouterPathDto>();
  p->routerInputParamsUuid = textMember(node, "RouterInputParamsUuid");
  p->processorName = textMember(node, "ProcessorName");
  p->tool = textMember(node, "Tool");
  p->fromChain = requiredRecord<records::wallet::NetworkDto>(node, "FromChain");
  p->toChain = requiredRecord<records::wallet::NetworkDto>(node, "ToChain");
  p->fromToken = requiredRecord<records::wallet::TokenDto>(node, "FromToken");
  p->toToken = requiredRecord<records::wallet::TokenDto>(node, "ToToken");
  p->amountIn = quantityMember(node, "AmountIn");
  p->amountInLocked = booleanMember(node, "AmountInLocked");
  p->amountOut = quantityMember(node, "AmountOut");
  // The two fee members must be present, but their content is read leniently: null or {} passes
  // and gives zeros. After a successful read both pointers are therefore set.
  p->suggestedNonEIP1559Fees = toSuggestedNonEIP1559FeesDto(requiredMember(node, "SuggestedNonEIP1559Fees"));
  p->suggestedLevelsForMaxFeesPerGas =
      toSuggestedLevelsForMaxFeesPerGasDto(requiredMember(node, "SuggestedLevelsForMaxFeesPerGas"));
  p->maxFeesPerGas = quantityMember(node, "MaxFeesPerGas");
  p->suggestedMinPriorityFee = quantityMember(node, "SuggestedMinPriorityFee");
  p->suggestedMaxPriorityFee = quantityMember(node, "SuggestedMaxPriorityFee");
  p->currentBaseFee = quantityMember(node, "CurrentBaseFee");
  // Nonces and fees are hexadecimal texts, while gas amounts, times and fee modes are JSON
  // integers. The kinds do not mix: a nonce "0x1a" reads as 26 but the number 26 reads as 0, and a
  // gas amount 21000 is kept but "0x5208" reads as 0.
  p->suggestedTxNonce = quantityMember(node, "SuggestedTxNonce");
  p->suggestedTxGasAmount = integerMember(node, "SuggestedTxGasAmount");
  p->suggestedApprovalTxNonce = quantityMember(node, "SuggestedApprovalTxNonce");
  p->suggestedApprovalGasAmount = integerMember(node, "SuggestedApprovalGasAmount");
  p->usedContractAddress = textMember(node, "UsedContractAddress");
  p->txNonce = quantityMember(node, "TxNonce");
  p->txGasPrice = quantityMember(node, "TxGasPrice");
  p->txGasFeeMode = integerMember(node, "TxGasFeeMode");
  p->txMaxFeesPerGas = quantityMember(node, "TxMaxFeesPerGas");
  p->txBaseFee = quantityMember(node, "TxBaseFee");
  p->txPriorityFee = quantityMember(node, "TxPriorityFee");
  p->txGasAmount = integerMember(node, "TxGasAmount");
  p->txBonderFees = quantityMember(node, "TxBonderFees");
  p->txTokenFees = quantityMember(node, "TxTokenFees");
  p->txEstimatedTime = integerMember(node, "TxEstimatedTime");
  p->routeExecutionDuration = integerMember(node, "RouteExecutionDuration");
  p->txFee = quantityMember(node, "TxFee");
  p->txL1Fee = quantityMember(node, "TxL1Fee");
  // The approval members below are read whatever this flag says, so they can hold values when it
  // is false.
  p->approvalRequired = booleanMember(node, "ApprovalRequired");
  p->approvalAmountRequired = quantityMember(node, "ApprovalAmountRequired");
  p->approvalContractAddress = textMember(node, "ApprovalContractAddress");
  p->approvalTxNonce = quantityMember(node, "ApprovalTxNonce");
  p->approvalGasPrice = quantityMember(node, "ApprovalGasPrice");
  p->approvalGasFeeMode = integerMember(node, "ApprovalGasFeeMode");
  p->approvalMaxFeesPerGas = quantityMember(node, "ApprovalMaxFeesPerGas");
  p->approvalBaseFee = quantityMember(node, "ApprovalBaseFee");
  p->approvalPriorityFee = quantityMember(node, "ApprovalPriorityFee");
  p->approvalGasAmount = integerMember(node, "ApprovalGasAmount");
  p->approvalEstimatedTime = integerMember(node, "ApprovalEstimatedTime");
  p->approvalFee = quantityMember(node, "ApprovalFee");
  p->approvalL1Fee = quantityMember(node, "ApprovalL1Fee");
  // Taken as sent, not summed from the fees above.
  p->txTotalFee = quantityMember(node, "TxTotalFee");
  return p;
}

// An empty result can mean an empty array or a value that is no array; callers cannot tell these
// apart here.
RouterPaths toRouterPathDtos(const Node& node) {
  RouterPaths paths;
  if (!node.is_array()) return paths;
  paths.reserve(node.size());
  for (const Node& element : node) paths.push_back(toRouterPathDto(element));
  return paths;
}

std::shared_ptr<SuggestedNonEIP1559FeesDto> toSuggestedNonEIP1559FeesDto(const Node& node) {
  auto fees = std::make_shared<SuggestedNonEIP1559FeesDto>();
  fees->gasPrice = quantityMember(node, "gasPrice");
  fees->estimatedTime = integerMember(node, "estimatedTime");
  return fees;
}

// Each level is read on its own, so a missing one stays at zero without affecting the others.
std::shared_ptr<SuggestedLevelsForMaxFeesPerGasDto> toSuggestedLevelsForMaxFeesPerGasDto(const Node& node) {
  auto levels = std::make_shared<SuggestedLevelsForMaxFeesPerGasDto>();
  levels->low = quantityMember(node, "low");
  levels->lowPriority = quantityMember(node, "lowPriority");
  levels->lowEstimatedTime = integerMember(node, "lowEstimatedTime");
  levels->medium = quantityMember(node, "medium");
  levels->mediumPriority = quantityMember(node, "mediumPriority");
  levels->mediumEstimatedTime = integerMember(node, "mediumEstimatedTime");
  levels->high = quantityMember(node, "high");
  levels->highPriority = quantityMember(node, "highPriority");
  levels->highEstimatedTime = integerMember(node, "highEstimatedTime");
  return levels;
}

// Does not throw: both members are plain texts, and a numeric code reads as empty.
std::shared_ptr<ErrorResponse> toErrorResponse(const Node& node) {
  auto error = std::make_shared<ErrorResponse>();
  error->details = textMember(node, "details");
  error->code = textMember(node, "code");
  return error;
}

}  // namespace records::router
