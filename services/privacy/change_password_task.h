// The password change's background task: its argument record and its body. The
// argument carries the two password hashes, so it stays out of every log (the task
// runner never logs argument texts).
#pragma once

#include <string>
#include <string_view>

#include "core/tasks/task_arg.h"
#include "records/accounts/account_task_args.h"

namespace privacy {

// accountId (the logged-in profile's key UID), the two hashes and rekey.
using ChangeDatabasePasswordTaskArg = records::accounts::ChangeDatabasePasswordTaskArg;

// The text handed to ChangeDatabasePasswordV2: {"keyUID","oldPassword","newPassword","rekey"}.
std::string changePasswordPayload(const ChangeDatabasePasswordTaskArg& arg);

// Calls ChangeDatabasePasswordV2 and delivers {"error": <why the call failed, or "">,
// "result": <the export's reply as JSON, or "">}.
void changeDatabasePasswordTask(std::string_view argText);

}  // namespace privacy
