// The worker body of the two tasks that hand a connection string to the backend (to
// receive a profile, or keystores): the export named by the template argument gets
// the connection string and the configuration, and its reply goes to the task's
// slot. The configuration carries a password: it is the task's own text and never
// logged.
#pragma once

#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/backend/backend_text.h"
#include "core/json/json_tree.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_result.h"

namespace devices {

template <auto Export>
void inputConnectionStringTask(std::string_view argText) {
  AsyncInputConnectionStringArg arg;
  try {
    arg = decodeTaskArg<AsyncInputConnectionStringArg>(argText);
    const std::string reply = callBackendExport(Export, arg.connectionString, records::dumpText(arg.configJSON));
    deliverTaskResultText(arg, reply);
  } catch (const std::exception& error) {
    deliverTaskResult(arg, nlohmann::ordered_json{{"error", error.what()}});
  }
}

}  // namespace devices
