#include "services/backend_calls/saved_address_calls.h"

#include <nlohmann/json.hpp>

#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"

namespace backend_calls {

records::rpc::RpcResponse rpcGetSavedAddresses() {
  return callPrivateRPC(messengerMethodName("getSavedAddresses"), nlohmann::ordered_json::array());
}

records::rpc::RpcResponse rpcUpsertSavedAddress(const nlohmann::ordered_json& entry) {
  return callPrivateRPC(messengerMethodName("upsertSavedAddress"), nlohmann::ordered_json::array({entry}));
}

records::rpc::RpcResponse rpcDeleteSavedAddress(std::string_view address, bool isTestAddress) {
  return callPrivateRPC(messengerMethodName("deleteSavedAddress"),
                        nlohmann::ordered_json::array({address, isTestAddress}));
}

}  // namespace backend_calls
