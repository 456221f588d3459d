// Backend calls of the saved addresses. Any thread; no state; RpcException let through.
#pragma once

#include <string_view>

namespace records::rpc {
struct RpcResponse;
}

namespace backend_calls {

// "zephelext_deleteSavedAddress" with [address, isTestAddress]; the flag tells
// whether the saved address belongs to the test networks.
records::rpc::RpcResponse rpcDeleteSavedAddress(std::string_view address, bool isTestAddress);

}  // namespace backend_calls
