#include "core/tasks/typed_task_results.h"

#include <nlohmann/json.hpp>

#include "core/json/field_table.h"
#include "core/json/json_tree.h"

namespace {

// The reply is written by its own field table; the texts as JSON strings. Like every
// result, it names no type.
std::string resultText(std::string_view keyName, const std::string& communityId, const std::string& key,
                       const records::rpc::RpcResponse& response, const std::string& error) {
  const auto quoted = [](const std::string& text) { return records::dumpText(nlohmann::ordered_json(text)); };
  std::string text = R"({"communityId":)" + quoted(communityId) + ",\"";
  text += keyName;
  text += "\":" + quoted(key) + R"(,"response":)" + records::toJson(response) + R"(,"error":)" + quoted(error) + "}";
  return text;
}

}  // namespace

std::string taskResultText(const CommunityRequestResult& result) {
  return resultText("requestId", result.communityId, result.requestId, result.response, result.error);
}

std::string taskResultText(const CommunityMemberResult& result) {
  return resultText("pubKey", result.communityId, result.pubKey, result.response, result.error);
}
