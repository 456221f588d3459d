#include "services/accounts/keypair_conversion.h"

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/backend/backend_text.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_result.h"
#include "platform/backend/veltrix_backend.h"
#include "records/accounts/account_task_args.h"

namespace accounts {

namespace {

const vlog::Logger kLog{"accounts-service"};
using Tree = nlohmann::ordered_json;

// The first argument check that fails, or nothing.
using Refusal = std::optional<std::string>;

// Delivers the backend's reply, or the refusal with a null result; the empty text
// when anything on the way fails.
template <class Arg, class Convert>
void runConversion(const Arg& arg, const Refusal& refusal, const char* failureMessage, Convert convert) {
  try {
    records::rpc::RpcResponse response;
    if (refusal) {
      kLog.error("error: ", {{"errDescription", *refusal}});
      response.error = std::make_shared<records::rpc::RpcError>(records::rpc::RpcError{0, *refusal});
    } else {
      response.result = records::treeFromText(convert());
      response.hasResult = true;
    }
    deliverTaskResult(arg, response);
  } catch (const std::exception& error) {
    kLog.error(failureMessage, {{"errDescription", error.what()}});
    deliverTaskResultText(arg, "");
  }
}

}  // namespace

void convertRegularProfileKeypairToQuilletTask(std::string_view argText) {
  const auto arg = decodeTaskArg<ConvertRegularProfileKeypairToQuilletTaskArg>(argText);
  // An embedded JSON null is a value; only a member the argument lacks counts as absent.
  const Tree written = records::treeOrDiscarded(argText);
  Refusal refusal;
  if (!written.is_object() || !written.contains("accountDataJson") || !written.contains("settingsJson"))
    refusal = "at least one json object is not prepared well";
  else if (arg.quilletUid.empty())
    refusal = "provided quilletUid must not be empty";
  else if (arg.hashedCurrentPassword.empty())
    refusal = "provided password must not be empty";
  else if (arg.newPassword.empty())
    refusal = "provided new password must not be empty";
  runConversion(arg, refusal, "error converting profile keypair to quillet keypair: ", [&] {
    return callBackendExport(&ConvertToQuilletAccount, arg.accountDataJson.dump(), arg.settingsJson.dump(),
                             arg.quilletUid, arg.hashedCurrentPassword, arg.newPassword);
  });
}

void convertQuilletProfileKeypairToRegularTask(std::string_view argText) {
  const auto arg = decodeTaskArg<records::accounts::ConvertQuilletProfileKeypairToRegularTaskArg>(argText);
  Refusal refusal;
  if (arg.mnemonic.empty())
    refusal = "provided mnemonic must not be empty";
  else if (arg.currentPassword.empty())
    refusal = "provided password must not be empty";
  else if (arg.hashedNewPassword.empty())
    refusal = "provided new password must not be empty";
  runConversion(arg, refusal, "error converting profile keypair to regular keypair: ", [&] {
    return callBackendExport(&ConvertToRegularAccount, arg.mnemonic, arg.currentPassword, arg.hashedNewPassword);
  });
}

}  // namespace accounts
