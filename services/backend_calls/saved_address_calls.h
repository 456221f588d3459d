// Backend calls of the saved addresses. Any thread; no state; RpcException let through.
#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace records::rpc {
struct RpcResponse;
}

namespace backend_calls {

// "zephelext_getSavedAddresses" with []: every entry, of both kinds.
records::rpc::RpcResponse rpcGetSavedAddresses();
// "zephelext_upsertSavedAddress" with the entry's object as its one parameter.
records::rpc::RpcResponse rpcUpsertSavedAddress(const nlohmann::ordered_json& entry);
// "zephelext_deleteSavedAddress" with [address, isTestAddress]; the flag tells
// whether the saved address belongs to the test networks.
records::rpc::RpcResponse rpcDeleteSavedAddress(std::string_view address, bool isTestAddress);

}  // namespace backend_calls
