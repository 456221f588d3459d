/*
 * Reads the curated community directory on a pool thread and hands the service one JSON object
 * with the reply or the failure's text. The start function queues the task with the service as
 * receiver. The task then makes the call and delivers its result.
 */
#include "modules/communities/curated_load.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <string_view>

#include "core/log/log.h"
#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "records/communities/community_task_args.h"
#include "services/community/service.h"

namespace communities {

namespace {

const vlog::Logger kLog{"community-service"};

using Json = nlohmann::ordered_json;

// {"response": the whole reply, "error": ""}, or the failure's text under "error".
void loadCuratedCommunitiesTask(std::string_view argText) {
  const auto arg = decodeTaskArg<records::communities::AsyncLoadCuratedCommunitiesTaskArg>(argText);
  Json result;
  try {
    const records::rpc::RpcResponse response =
        callPrivateRPC(messengerMethodName("curatedCommunities"), Json::array());
    Json envelope = Json::object();
    envelope["jsonrpc"] = response.jsonrpc;
    envelope["result"] = response.result;
    envelope["id"] = response.id;
    // An error carried by the response stays inside the envelope, and the outer "error" is still
    // empty.
    envelope["error"] = records::rpc::errorTree(response.error);
    result["response"] = std::move(envelope);
    result["error"] = "";
  } catch (const std::exception& error) {
    // When the call throws, "response" is left unset.
    result["error"] = error.what();
  }
  // Outside the try, so a failed call is delivered too.
  deliverTaskResult(arg, result);
}

}  // namespace

void startCuratedCommunitiesLoad(community::Service& service, const std::shared_ptr<ThreadPool>& threadpool) {
  if (!threadpool) return;
  try {
    threadpool->start(taskArgFor<records::communities::AsyncLoadCuratedCommunitiesTaskArg>(
        &service, loadCuratedCommunitiesTask, "onAsyncLoadCuratedCommunitiesDone"));
    // Reached once start has returned, so a task that failed to queue is not reported as started.
    service.curatedCommunitiesLoadStarted();
  } catch (const std::exception& error) {
    kLog.error("Error loading curated communities", {{"msg", error.what()}});
  }
}

}  // namespace communities
