/*
 * Bodies of two background tasks that decode their argument text, call the backend and log a
 * VeltrixError instead of passing it on. The path re-evaluation ends there, while the decoding
 * task also delivers an answer to its requester.
 */
#include "services/transaction/transaction_tasks.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_result.h"
#include "records/wallet/transaction_task_args.h"
#include "services/backend_calls/router_calls.h"

namespace transaction {

namespace {
const vlog::Logger kLog{"transaction-service"};
}  // namespace

void reevaluateRouterPathTask(std::string_view argText) {
  const auto arg = decodeTaskArg<records::wallet::ReevaluateRouterPathTaskArg>(argText);
  try {
    backend_calls::reevaluateRouterPath(arg.uuid, arg.pathName, arg.chainId, arg.isApprovalTx);
  } catch (const VeltrixError& error) {
    kLog.error("reevaluateRouterPath", {{"exception", error.what()}});
  }
}

void decodeTxDataTask(std::string_view argText) {
  const auto arg = decodeTaskArg<records::wallet::FetchDecodedTxDataTaskArg>(argText);
  nlohmann::ordered_json response{{"txHash", arg.txHash}};
  try {
    // The right side is evaluated before the key is created, so a failed call leaves just
    // {"txHash": …}, without a null "result".
    response["result"] = backend_calls::fetchDecodedTxData(arg.data).result;
  } catch (const VeltrixError& error) {
    kLog.error("Error decoding tx input", {{"message", error.what()}});
  }
  deliverTaskResult(arg, response);
}

}  // namespace transaction
