#include "services/backend_calls/privacy_calls.h"

#include <memory>
#include <string>

#include "core/backend/backend_text.h"
#include "core/log/log.h"
#include "platform/backend/veltrix_backend.h"
#include "core/json/json_tree.h"
#include "core/rpc/rpc_response.h"

namespace backend_calls {

namespace {

const vlog::Logger kLog{"rpc-privacy"};

// Calls the export with the compact payload and reads its reply. The backend
// reports failure inside the reply, as a non-empty "error" text; such a reply
// becomes the response's error, never a result. Only the procedure and the
// backend's message are logged: the payload may hold a password and the reply a key.
records::rpc::RpcResponse callWithPayload(char* (*exportFn)(char*), std::string_view procName,
                                          const nlohmann::ordered_json& payload) {
  records::rpc::RpcResponse response;
  response.result = decodeJsonNode(callBackendExport(exportFn, payload.dump()));
  response.hasResult = true;
  if (!response.result.is_object()) return response;
  const auto found = response.result.find("error");
  if (found == response.result.end() || found->is_null()) return response;
  if (found->is_string() && found->get_ref<const std::string&>().empty()) return response;
  std::string message = found->is_string() ? found->get<std::string>() : found->dump();
  kLog.error("error: ", {{"procName", procName}, {"errDesription", message}});
  response.error = std::make_shared<records::rpc::RpcError>(records::rpc::RpcError{-1, std::move(message)});
  response.result = nullptr;
  response.hasResult = false;
  return response;
}

}  // namespace

records::rpc::RpcResponse getProfileEncryptionInfo(std::string_view keyUid) {
  nlohmann::ordered_json payload = nlohmann::ordered_json::object();
  payload["keyUID"] = keyUid;
  return callWithPayload(&GetProfileEncryptionInfo, "getProfileEncryptionInfo", payload);
}

bool isProfileMigratedToDEK(std::string_view keyUid) {
  const records::rpc::RpcResponse info = getProfileEncryptionInfo(keyUid);
  if (!info.result.is_object()) return false;
  const auto migrated = info.result.find("migrated");
  return migrated != info.result.end() && migrated->is_boolean() && migrated->get<bool>();
}

records::rpc::RpcResponse exportProfileDEK(std::string_view keyUid, std::string_view password) {
  nlohmann::ordered_json payload = nlohmann::ordered_json::object();
  payload["keyUID"] = keyUid;
  payload["password"] = password;
  return callWithPayload(&ExportProfileDEK, "exportProfileDEK", payload);
}

nlohmann::ordered_json decodeJsonNode(std::string_view text) { return records::treeFromText(text); }

}  // namespace backend_calls
