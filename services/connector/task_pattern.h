// The shape every connector task body shares: the argument read from its text (a
// malformed text leaves the body: no answer), one backend call under a guard, and one
// answer delivered, the success answer or, after the task's failure line, the failure
// answer with the caught message.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_result.h"

namespace connector {

inline constexpr vlog::Logger kConnectorLog("connector-service");

// `call(arg)` makes the backend call and returns the success answer;
// `failure(arg, message)` builds the failure answer.
template <class Arg, class Call, class Failure>
void runConnectorTask(std::string_view argText, const char* failureLine, Call&& call, Failure&& failure) {
  const auto arg = decodeTaskArg<Arg>(argText);
  try {
    deliverTaskResult(arg, nlohmann::ordered_json(call(arg)));
  } catch (const std::exception& error) {
    const std::string message = error.what();
    kConnectorLog.error(failureLine, {{"error", message}});
    deliverTaskResult(arg, nlohmann::ordered_json(failure(arg, message)));
  } catch (...) {
    const std::string message = "unknown error";
    kConnectorLog.error(failureLine, {{"error", message}});
    deliverTaskResult(arg, nlohmann::ordered_json(failure(arg, message)));
  }
}

// The members an answer ends with.
inline void setOutcome(nlohmann::ordered_json& answer, bool ok, const std::string& error) {
  answer["ok"] = ok;
  answer["error"] = error;
}

}  // namespace connector
