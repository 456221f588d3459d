/*
 * Carries one JSON-RPC message to the backend through runConnectorTask, which is given two
 * lambdas: one builds the answer from the reply, the other from a failure message.
 */
#include "services/connector/async_tasks.h"

#include <string>

#include "records/connector/connector_task_args.h"
#include "services/connector/task_pattern.h"

namespace connector {

void connectorCallRPCTask(std::string_view argText) {
  using nlohmann::ordered_json;
  using records::connector::ConnectorCallRPCTaskArg;
  runConnectorTask<ConnectorCallRPCTaskArg>(
      argText, "connectorCallRPCTask failed",
      [](const ConnectorCallRPCTaskArg& arg) {
        // The message goes as its JSON text, the one string in the parameter array, not as a
        // nested object.
        const auto reply = callPrivateRPC("connector_callRPC", ordered_json::array({arg.message.dump()}));
        ordered_json answer = ordered_json::object();
        answer["requestId"] = arg.requestId;
        answer["result"] = reply.result;
        answer["error"] = "";
        return answer;
      },
      [](const ConnectorCallRPCTaskArg& arg, const std::string& message) {
        ordered_json answer = ordered_json::object();
        answer["requestId"] = arg.requestId;
        answer["error"] = message;
        return answer;
      });
}

}  // namespace connector
