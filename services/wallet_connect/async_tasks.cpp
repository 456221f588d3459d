/*
 * Answers three kinds of query about a dapp's pending transaction: how long it may take, the
 * suggested fees and the gas it needs. Each task decodes its argument, prepares an answer that
 * already holds the value's empty form, asks the backend and overwrites that form only on success.
 * An exception from the query is logged, and the answer goes out with the empty form still in
 * place. The tasks share no state; all they need comes in the argument text.
 */
#include "services/wallet_connect/async_tasks.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_result.h"
#include "records/wallet/transaction_task_args.h"
#include "services/backend_calls/wallet_calls.h"
#include "services/wallet_common/quantity_conversions.h"
#include "services/wallet_common/suggested_fees_dto.h"
#include "services/wallet_connect/helpers.h"

namespace wallet_connect {

namespace {

using nlohmann::ordered_json;
using records::wallet::AsyncEstimateGasArgs;
using records::wallet::AsyncGetEstimatedTimeArgs;
using records::wallet::AsyncSuggestedFeesArgs;

constexpr vlog::Logger kLog("");

bool isBlank(const std::string& text) {
  return text.find_first_not_of(" \t\n\v\f\r") == std::string::npos;
}

// `initial` is what the receiver sees when the query fails, so its kind has to match a real
// answer: a number, an object or a text.
ordered_json answerOf(const std::string& topic, std::int64_t chainId, const char* key, ordered_json initial) {
  ordered_json answer = ordered_json::object();
  answer["topic"] = topic;
  answer["chainId"] = chainId;
  answer[key] = std::move(initial);
  return answer;
}

void fail(ordered_json& answer, const char* line, const std::exception& error) {
  kLog.error(line, {{"msg", std::string(error.what())}});
}

// The reference points into `reply`, so it must be used or copied while the reply still lives, as
// the callers do within a single expression.
const ordered_json& resultOf(const records::rpc::RpcResponse& reply) {
  if (!reply.hasResult) throw RpcException("no result");
  return reply.result;
}

// A blank fee means that the caller has none to offer, so the backend's suggestion is converted
// from gwei: the medium level when EIP-1559 is enabled, else the low one. A given fee is only
// normalized.
std::string maxFeePerGasHexFor(const AsyncGetEstimatedTimeArgs& arg) {
  if (isBlank(arg.maxFeePerGasHex)) {
    const auto fees = wallet_common::toSuggestedFeesDto(resultOf(backend_calls::getSuggestedFees(arg.chainId)));
    if (!fees) throw ValueError("unreadable suggested fees");
    return wallet_common::gweiToWeiHex(fees->eip1559Enabled ? fees->maxFeePerGasMedium : fees->maxFeePerGasLow);
  }
  try {
    return wallet_common::normalizedWeiHexValue(arg.maxFeePerGasHex);
  } catch (const ValueError&) {
    // Thrown anew so that the logged message shows the text that could not be read.
    throw ValueError("failed to parse maxFeePerGasHex " + arg.maxFeePerGasHex);
  }
}

}  // namespace

void asyncGetEstimatedTimeTask(std::string_view argText) {
  // Decoded outside the try, because the topic and the slot to answer come from this very
  // argument.
  const auto arg = decodeTaskArg<AsyncGetEstimatedTimeArgs>(argText);
  auto answer = answerOf(arg.topic, arg.chainId, "estimatedTime", 0);
  try {
    const std::string maxFee = maxFeePerGasHexFor(arg);
    const auto reply = backend_calls::getTransactionEstimatedTimeV2(arg.chainId, "0x0", maxFee, "0x0");
    const auto& seconds = reply.result;
    // A result that is not an integer leaves the class at 0; 45 seconds, for example, become class
    // 2.
    if (seconds.is_number_integer()) answer["estimatedTime"] = estimatedTimeClass(seconds.get<std::int64_t>());
  } catch (const std::exception& error) {
    fail(answer, "asyncGetEstimatedTime failed: ", error);
  }
  deliverTaskResult(arg, answer);
}

void asyncSuggestedFeesTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncSuggestedFeesArgs>(argText);
  auto answer = answerOf(arg.topic, arg.chainId, "suggestedFees", ordered_json::object());
  try {
    answer["suggestedFees"] = resultOf(backend_calls::getSuggestedFees(arg.chainId));
    deliverTaskResult(arg, answer);
  } catch (const std::exception& error) {
    fail(answer, "asyncSuggestedFees failed: ", error);
    deliverTaskResult(arg, answer);
  }
}

void asyncGasLimitTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncEstimateGasArgs>(argText);
  auto answer = answerOf(arg.topic, arg.chainId, "estimatedGas", "");
  try {
    const auto& tx = arg.txJson;
    // The object is const, and reading an absent key of a const JSON object is undefined, so both
    // keys are checked before `text` reads them.
    if (!tx.is_object() || !tx.contains("from") || !tx.contains("to"))
      throw ValueError("the transaction needs \"from\" and \"to\"");
    const auto text = [&](const char* key) { return tx[key].is_string() ? tx[key].get<std::string>() : ""; };
    ordered_json call = ordered_json::object();
    call["from"] = text("from");
    call["to"] = text("to");
    // "data" and "value" are passed on as they came, whatever their kind, and left out when
    // absent. Other members of the transaction do not reach the estimate.
    if (tx.contains("data")) call["data"] = tx["data"];
    if (tx.contains("value")) call["value"] = tx["value"];
    answer["estimatedGas"] = resultOf(backend_calls::estimateGas(arg.chainId, call));
    deliverTaskResult(arg, answer);
  } catch (const std::exception& error) {
    fail(answer, "asyncGasLimit failed: ", error);
    deliverTaskResult(arg, answer);
  }
}

}  // namespace wallet_connect
