// The password change's background task: its argument record and its body. The
// argument carries the two password hashes, so it stays out of every log (the task
// runner never logs argument texts).
#pragma once

#include <string>
#include <string_view>

#include "core/tasks/task_arg.h"

namespace privacy {

struct ChangeDatabasePasswordTaskArg : QObjectTaskArg {
  std::string accountId;        // the key UID of the logged-in profile
  std::string currentPassword;  // hashed
  std::string newPassword;      // hashed
  bool rekey = false;
};
constexpr auto recordFields(records::Of<ChangeDatabasePasswordTaskArg>) {
  return records::table<ChangeDatabasePasswordTaskArg>(
      "ChangeDatabasePasswordTaskArg:ObjectType", records::extends<QObjectTaskArg>,
      records::field("accountId", &ChangeDatabasePasswordTaskArg::accountId),
      records::field("currentPassword", &ChangeDatabasePasswordTaskArg::currentPassword),
      records::field("newPassword", &ChangeDatabasePasswordTaskArg::newPassword),
      records::field("rekey", &ChangeDatabasePasswordTaskArg::rekey));
}

// The text handed to ChangeDatabasePasswordV2: {"keyUID","oldPassword","newPassword","rekey"}.
std::string changePasswordPayload(const ChangeDatabasePasswordTaskArg& arg);

// Calls ChangeDatabasePasswordV2 and delivers {"error": <why the call failed, or "">,
// "result": <the export's reply as JSON, or "">}.
void changeDatabasePasswordTask(std::string_view argText);

}  // namespace privacy
