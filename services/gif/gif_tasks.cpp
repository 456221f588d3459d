/*
 * Runs the GIF backend calls on pool workers and delivers one result per task to the slot named in
 * its argument. The two list tasks share getListTask and differ in argument type and RPC method.
 * The provider query fills a shared result object instead, which the service's slot takes by id.
 */
#include "services/gif/gif_tasks.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_result.h"
#include "records/gif/gif_dto.h"
#include "records/gif/gif_task_args.h"

namespace gif {

namespace {

using nlohmann::ordered_json;

constexpr vlog::Logger kLog("");

template <class Arg>
void getListTask(std::string_view argText, const char* method) {
  // Decoded outside the try, because the catch block needs arg to deliver the failure.
  const auto arg = decodeTaskArg<Arg>(argText);
  try {
    deliverTaskResult(arg, callPrivateRPC(method, ordered_json::array()));
  } catch (const std::exception& error) {
    deliverTaskResult(arg, ordered_json{{"error", std::string(error.what())}});
  }
}

}  // namespace

void asyncKlipyQuery(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncKlipyQueryArg>(argText);
  auto result = std::make_shared<KlipyQueryResult>();
  // Copied before any call can throw, so a failed result also names its events and its query; the
  // slot compares the query to drop superseded answers.
  result->event = arg.event;
  result->errorEvent = arg.errorEvent;
  result->query = arg.query;
  try {
    // The service raises its flag once a query has succeeded, so queries queued before that each
    // send the key again.
    if (!arg.apiKeySet) callPrivateRPC("gif_setKlipyAPIKey", ordered_json::array({arg.apiKey}));
    const auto reply = callPrivateRPC("gif_fetchGifs", ordered_json::array({arg.query}));
    if (!reply.result.is_string()) throw RpcException("the GIF provider's reply is not a text");
    result->gifs = records::gif::readProviderDocument(reply.result.get_ref<const std::string&>());
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"procName", "asyncKlipyQuery"},
                           {"query", arg.query},
                           {"errDesription", std::string(error.what())}});
    result->gifs.clear();
    result->error = error.what();
    // The slot takes an empty error for success, so a failure without a message needs this text.
    if (result->error.empty()) result->error = "unknown error";
  }
  deliverTaskResultByRef(arg, std::move(result));
}

void asyncGetRecentGifsTask(std::string_view argText) {
  getListTask<records::gif::AsyncGetRecentGifsTaskArg>(argText, "gif_getRecentGifs");
}

void asyncGetFavoriteGifsTask(std::string_view argText) {
  getListTask<records::gif::AsyncGetFavoriteGifsTaskArg>(argText, "gif_getFavoriteGifs");
}

}  // namespace gif
