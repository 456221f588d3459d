// Backend calls of the followed addresses. Any thread; no state; RpcException let through.
#pragma once

#include <cstdint>
#include <string_view>

namespace records::rpc {
struct RpcResponse;
}

namespace backend_calls {

// "wallet_getFollowingAddresses" with [userAddress, search, limit, offset].
records::rpc::RpcResponse rpcGetFollowingAddresses(std::string_view userAddress, std::string_view search,
                                                   std::int64_t limit, std::int64_t offset);
// "wallet_getFollowingStats" with [userAddress]: the user's total.
records::rpc::RpcResponse rpcGetFollowingStats(std::string_view userAddress);

}  // namespace backend_calls
