// Backend calls of the community tokens: the activity-center notifications about a
// community's tokens and the amounts of a deployed token contract. Any thread; no
// state; the reply is handed back unread and RpcException let through.
#pragma once

#include <cstdint>
#include <string_view>

namespace records::rpc {
struct RpcResponse;
}

namespace backend_calls {

// "zephelext_registerLostOwnershipNotification" with [communityId].
records::rpc::RpcResponse registerLostOwnershipNotification(std::string_view communityId);
// "zephelext_registerOwnerTokenReceivedNotification" with [communityId].
records::rpc::RpcResponse registerOwnerTokenReceivedNotification(std::string_view communityId);
// "zephelext_registerReceivedCommunityTokenNotification" with [communityId, isFirst,
// tokenData], tokenData the received token as compact JSON text.
records::rpc::RpcResponse registerReceivedCommunityTokenNotification(std::string_view communityId, bool isFirst,
                                                                     std::string_view tokenData);
// "communitytokens_remainingSupply" with [chainId, contractAddress]: a decimal text.
records::rpc::RpcResponse remainingSupply(std::int64_t chainId, std::string_view contractAddress);
// "communitytokens_remoteDestructedAmount" with [chainId, contractAddress]: a decimal text.
records::rpc::RpcResponse remoteDestructedAmount(std::int64_t chainId, std::string_view contractAddress);

}  // namespace backend_calls
