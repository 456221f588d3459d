// The chain an RPC URL serves, asked on a pool worker: the networks page checks a
// user's URL against the network it edits before saving it.
#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/rpc/rpc_core.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "records/wallet/wallet_account_task_args.h"
#include "services/wallet_account/service.h"
#include "services/wallet_account/service_detail.h"

namespace wallet_account {

namespace {

using Json = nlohmann::ordered_json;
using records::wallet::FetchChainIdForUrlTaskArg;

// A failed lookup answers success false with chain id -1; the URL itself is not
// logged, as a user's endpoint may carry a key in its path.
void fetchChainIdForUrlTask(std::string_view argText) {
  const auto arg = decodeTaskArg<FetchChainIdForUrlTaskArg>(argText);
  Json output;
  try {
    const Json result = callPrivateRPC("wallet_fetchChainIDForURL", Json::array({arg.url})).result;
    output = {{"success", true},
              {"chainId", result.is_number_integer() ? result.get<std::int64_t>() : std::int64_t(0)},
              {"url", arg.url},
              {"isMainUrl", arg.isMainUrl}};
  } catch (const VeltrixError& error) {
    detail::log().error("error when fetching chaind id from url: ", {{"message", std::string(error.what())}});
    output = {{"success", false}, {"chainId", -1}, {"url", arg.url}, {"isMainUrl", arg.isMainUrl}};
  }
  deliverTaskResult(arg, output);
}

}  // namespace

void Service::fetchChainIdForUrl(const std::string& url, bool isMainUrl) {
  if (!m_threadpool) return;
  auto arg = taskArgFor<FetchChainIdForUrlTaskArg>(this, fetchChainIdForUrlTask, "onFetchChainIdForUrl");
  arg.url = url;
  arg.isMainUrl = isMainUrl;
  m_threadpool->start(arg);
}

}  // namespace wallet_account
