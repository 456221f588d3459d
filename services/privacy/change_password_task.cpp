/*
 * Runs the password change against the backend and delivers one JSON result, with a thrown error
 * turned into its "error" text.
 */
#include "services/privacy/change_password_task.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "core/backend/library_calls.h"
#include "core/tasks/task_result.h"

namespace privacy {

namespace {
using Json = nlohmann::ordered_json;
}  // namespace

std::string changePasswordPayload(const ChangeDatabasePasswordTaskArg& arg) {
  return Json{{"keyUID", arg.accountId},
              {"oldPassword", arg.currentPassword},
              {"newPassword", arg.newPassword},
              {"rekey", arg.rekey}}
      .dump();
}

void changeDatabasePasswordTask(std::string_view argText) {
  // Decoded outside the try, since delivering any result needs arg.
  const auto arg = decodeTaskArg<ChangeDatabasePasswordTaskArg>(argText);
  Json result{{"error", ""}, {"result", ""}};
  try {
    // A refusal by the backend does not throw; it arrives nested, as
    // {"error":"","result":{"error":"..."}}.
    result["result"] = Json::parse(::changeDatabasePasswordV2(changePasswordPayload(arg)));
  } catch (const std::exception& error) {
    result["error"] = error.what();
  }
  deliverTaskResult(arg, result);
}

}  // namespace privacy
