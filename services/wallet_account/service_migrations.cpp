// Moving a keypair other than the profile's between the app and a Quillet card: the
// two background tasks and the check of the backend's reply they share. Neither task
// logs the recovery phrase or the password its argument holds.
#include "services/wallet_account/service.h"

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "records/wallet/wallet_account_task_args.h"
#include "services/wallet_account/service_detail.h"

namespace wallet_account {

using detail::log;
using Json = nlohmann::ordered_json;

namespace {

template <class Arg>
void migrationTask(std::string_view argText, const char* method, const char* procName, const char* failureLog,
                   Json (*params)(const Arg&)) {
  const auto arg = decodeTaskArg<Arg>(argText);
  Json output = {{"success", false}, {"keyUid", arg.keyUid}};
  try {
    output["success"] = checkRpcResponse(procName, callPrivateRPC(method, params(arg)));
  } catch (const std::exception& error) {
    log().error(failureLog, {{"message", std::string(error.what())}});
  }
  deliverTaskResult(arg, output);
}

void migrateNonProfileColdWalletKeypairToAppTask(std::string_view argText) {
  using Arg = records::wallet::MigrateNonProfileColdWalletKeypairToAppTaskArg;
  migrationTask<Arg>(argText, "accounts_migrateNonProfileColdWalletKeypairToApp",
                     "migrateNonProfileColdWalletKeypairToApp", "error migrating a non profile cold-wallet keypair: ",
                     [](const Arg& arg) { return Json::array({arg.seedPhrase, arg.password}); });
}

void migrateNonProfileKeypairToColdWalletTask(std::string_view argText) {
  using Arg = records::wallet::MigrateNonProfileKeypairToColdWalletTaskArg;
  migrationTask<Arg>(argText, "accounts_migrateNonProfileKeypairToColdWallet", "migrateNonProfileKeypairToColdWallet",
                     "error marking a non profile keypair as cold-wallet backed: ",
                     [](const Arg& arg) { return Json::array({arg.keyUid, arg.password, arg.coldWallet}); });
}

}  // namespace

bool checkRpcResponse(const char* procName, const records::rpc::RpcResponse& response) {
  if (!response.result.is_object()) return true;
  const auto error = response.result.find("error");
  if (error == response.result.end()) return true;
  const std::string description = error->is_string() ? error->get<std::string>() : std::string();
  if (description.empty()) return true;
  log().error("error: ", {{"procName", std::string(procName)}, {"errDesription", description}});
  return false;
}

void Service::migrateNonProfileColdWalletKeypairToApp(const std::string& keyUid, const std::string& seedPhrase,
                                                      const std::string& password) {
  if (!m_threadpool) return;
  auto arg = taskArgFor<records::wallet::MigrateNonProfileColdWalletKeypairToAppTaskArg>(
      this, migrateNonProfileColdWalletKeypairToAppTask, "onNonProfileColdWalletKeypairMigratedToApp");
  arg.keyUid = keyUid;
  arg.seedPhrase = seedPhrase;
  arg.password = password;
  m_threadpool->start(arg);
}

void Service::migrateNonProfileKeypairToColdWallet(const std::string& keyUid, const std::string& password,
                                                   const std::string& coldWallet) {
  if (!m_threadpool) return;
  auto arg = taskArgFor<records::wallet::MigrateNonProfileKeypairToColdWalletTaskArg>(
      this, migrateNonProfileKeypairToColdWalletTask, "onNonProfileKeypairMigratedToColdWallet");
  arg.keyUid = keyUid;
  arg.password = password;
  arg.coldWallet = coldWallet;
  m_threadpool->start(arg);
}

}  // namespace wallet_account
