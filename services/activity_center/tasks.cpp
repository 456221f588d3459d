/*
 * Runs on a pool worker: decodes the argument text, asks the backend, and posts one JSON answer
 * through the argument it was given. A backend exception becomes the answer's "error" text rather
 * than leaving the task, so the receiving slot hears of failures too.
 */
#include "services/activity_center/tasks.h"

#include <exception>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_response.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_result.h"
#include "records/activity_center/activity_center_task_args.h"
#include "services/backend_calls/activity_center_calls.h"

namespace activity_center {

namespace {

using Json = nlohmann::ordered_json;

// Counts over the types of the group All, whichever group is being shown. A backend exception
// passes through to the caller's catch.
Json countsOf(ActivityCenterReadType readType) {
  auto request = std::make_shared<backend_calls::ActivityCenterCountRequest>();
  request->activityTypes = notificationTypesOfGroup(ActivityCenterGroup::All);
  request->readType = static_cast<std::int64_t>(readType);
  return backend_calls::getActivityCenterNotificationsCount(request).result;
}

}  // namespace

void asyncActivityNotificationLoadTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncActivityNotificationLoadTaskArg>(argText);
  Json answer;
  try {
    auto request = std::make_shared<backend_calls::ActivityCenterNotificationsRequest>();
    request->cursor = arg.cursor;
    request->limit = arg.limit;
    request->activityTypes = notificationTypesOfGroup(arg.group);
    request->readType = static_cast<std::int64_t>(arg.readType);
    const auto response = backend_calls::getActivityCenterNotifications(request);
    answer = Json{{"activityNotifications", response.result}, {"error", nullptr}};
  } catch (const std::exception& error) {
    answer = Json{{"error", error.what()}};
  }
  // Added after the try so that a failed page carries it as well; the catch replaces the whole
  // answer. The service can then tell a page asked for under an earlier cursor, group or filter.
  answer["generation"] = arg.generation;
  deliverTaskResult(arg, answer);
}

void asyncActivityCenterCountsTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncActivityCenterCountsTaskArg>(argText);
  Json answer{{"generation", arg.generation}, {"readType", static_cast<std::int64_t>(arg.readType)}};
  try {
    const Json current = countsOf(arg.readType);
    const Json unread = arg.readType == ActivityCenterReadType::Unread ? current : countsOf(ActivityCenterReadType::Unread);
    // Stored once both counts are in: if the second call throws, the answer has an error and no
    // counters, not half a pair.
    answer["currentCounters"] = current;
    answer["unreadCounters"] = unread;
    answer["error"] = "";
  } catch (const std::exception& error) {
    answer["error"] = error.what();
  }
  deliverTaskResult(arg, answer);
}

}  // namespace activity_center
