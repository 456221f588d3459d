/*
 * Adds and deletes dapp permissions, one backend call each. An entry is turned into a JSON object
 * by toTree, while a deletion sends just the two texts that identify it, dapp first.
 */
#include "services/backend_calls/dapp_permission_calls.h"

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "core/json/json_tree.h"
#include "core/rpc/rpc_response.h"

namespace backend_calls {

using Json = nlohmann::ordered_json;

records::rpc::RpcResponse addDappPermissions(const std::shared_ptr<DappPermissionsEntry>& entry) {
  return callPrivateRPC("permissions_addDappPermissions", Json::array({records::toTree(entry)}));
}

records::rpc::RpcResponse deleteDappPermissionsByNameAndAddress(std::string_view dapp, std::string_view address) {
  return callPrivateRPC("permissions_deleteDappPermissionsByNameAndAddress", Json::array({dapp, address}));
}

}  // namespace backend_calls
