#include "services/backend_calls/privacy_calls.h"

#include "core/backend/backend_text.h"
#include "platform/backend/veltrix_backend.h"
#include "core/json/json_tree.h"
#include "core/rpc/rpc_response.h"

namespace backend_calls {

namespace {

// Calls the export with the compact payload and reads its reply. The reply is not
// looked into: a failure the backend reports inside it (its "error" member) reaches
// the caller in `result`, and each caller reads it there.
records::rpc::RpcResponse callWithPayload(char* (*exportFn)(char*), const nlohmann::ordered_json& payload) {
  records::rpc::RpcResponse response;
  response.result = decodeJsonNode(callBackendExport(exportFn, payload.dump()));
  response.hasResult = true;
  return response;
}

}  // namespace

records::rpc::RpcResponse getProfileEncryptionInfo(std::string_view keyUid) {
  nlohmann::ordered_json payload = nlohmann::ordered_json::object();
  payload["keyUID"] = keyUid;
  return callWithPayload(&GetProfileEncryptionInfo, payload);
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
  return callWithPayload(&ExportProfileDEK, payload);
}

nlohmann::ordered_json decodeJsonNode(std::string_view text) { return records::treeFromText(text); }

}  // namespace backend_calls
