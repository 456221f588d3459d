// The fee mode, custom gas values and estimated time of one path of a pending route.
#include <optional>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/rpc/rpc_response.h"
#include "core/utils/uint256.h"
#include "services/backend_calls/router_calls.h"
#include "services/backend_calls/wallet_calls.h"
#include "services/transaction/service.h"

namespace transaction {

namespace {

// Passes the fee choices for one route path on to the backend and asks it for a time estimate. The
// gas values arrive as decimal text and pass through hexQuantity before they leave. The two
// setters share one result convention: an empty string means success, other text is the error,
// which is logged once just before the return. The time estimate has no error channel and answers
// 0 instead.
const vlog::Logger kLog{"transaction-service"};

// "0x" + hex of a decimal text of plain digits; "0x0" for ""; none for anything else
// (a sign, blanks, "0x", letters) or a value wider than 256 bits.
std::optional<std::string> hexQuantity(const std::string& decimal) {
  // The digit check comes before the parser, so a sign or a "0x" prefix is refused whatever the
  // parser would accept.
  for (char c : decimal)
    if (c < '0' || c > '9') return std::nullopt;
  try {
    // The text "16" becomes "0x10".
    return "0x" + parseUInt256Exact(decimal).toHex();
  } catch (const ValueError&) {
    // A number too wide for 256 bits passes the digit check and is turned down here.
    return std::nullopt;
  }
}

}  // namespace

std::string Service::setFeeMode(std::int64_t feeMode, const std::string& routerInputParamsUuid,
                                const std::string& pathName, std::int64_t chainId, bool isApprovalTx,
                                const std::string& communityId) {
  std::string error;
  try {
    // A refusal can come back as text or be thrown; both end up in the same variable.
    error = backend_calls::rpcSetFeeMode(feeMode, routerInputParamsUuid, pathName, chainId, isApprovalTx, communityId);
  } catch (const VeltrixError& failure) {
    error = failure.what();
  }
  if (!error.empty()) kLog.error("setFeeMode", {{"exception", error}});
  return error;
}

std::string Service::setCustomTxDetails(std::int64_t nonce, std::int64_t gasAmount, const std::string& gasPrice,
                                        const std::string& maxFeesPerGas, const std::string& priorityFee,
                                        const std::string& routerInputParamsUuid, const std::string& pathName,
                                        std::int64_t chainId, bool isApprovalTx, const std::string& communityId) {
  // An empty field converts to "0x0" and passes, so only text that is present and malformed stops
  // the request.
  const auto price = hexQuantity(gasPrice);
  const auto maxFees = hexQuantity(maxFeesPerGas);
  const auto priority = hexQuantity(priorityFee);
  std::string error;
  if (!price || !maxFees || !priority) {
    // A typo must not go out as a zero gas price.
    error = "the gas price is not a decimal number";
  } else {
    // The dereferences rely on the check above: all three quantities hold a value in this branch.
    backend_calls::CustomTxDetails details{nonce,   gasAmount, *price,  *maxFees,     *priority,
                                           routerInputParamsUuid, pathName, chainId, isApprovalTx, communityId};
    try {
      error = backend_calls::rpcSetCustomTxDetails(details);
    } catch (const VeltrixError& failure) {
      error = failure.what();
    }
  }
  if (!error.empty()) kLog.error("setCustomTxDetails", {{"exception", error}});
  return error;
}

std::int64_t Service::getEstimatedTime(std::int64_t chainId, const std::string& gasPrice,
                                       const std::string& maxFeesPerGas, const std::string& priorityFee) {
  try {
    const auto price = hexQuantity(gasPrice);
    const auto maxFees = hexQuantity(maxFeesPerGas);
    const auto priority = hexQuantity(priorityFee);
    // Unlike in setCustomTxDetails, malformed text does not stop the call: "12a" is estimated as
    // "0x0".
    const auto reply = backend_calls::getTransactionEstimatedTimeV2(chainId, price.value_or("0x0"),
                                                                    maxFees.value_or("0x0"), priority.value_or("0x0"));
    // A reply that is not an integer falls through to 0, the same value a failed call gives.
    if (reply.result.is_number_integer()) return reply.result.get<std::int64_t>();
  } catch (const VeltrixError& failure) {
    kLog.error("Error estimating transaction time", {{"message", failure.what()}});
  }
  return 0;
}

}  // namespace transaction
