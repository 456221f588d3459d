/*
 * Wraps backend methods about community tokens, each as one callPrivateRPC with positional params.
 * The method names are complete literals, prefix included, and are not put together by
 * messengerMethodName as in the community calls.
 */
#include "services/backend_calls/community_token_calls.h"

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"

namespace backend_calls {

using Json = nlohmann::ordered_json;

records::rpc::RpcResponse registerLostOwnershipNotification(std::string_view communityId) {
  return callPrivateRPC("zephelext_registerLostOwnershipNotification", Json::array({communityId}));
}

records::rpc::RpcResponse registerOwnerTokenReceivedNotification(std::string_view communityId) {
  return callPrivateRPC("zephelext_registerOwnerTokenReceivedNotification", Json::array({communityId}));
}

// The token data is passed on as a text and not parsed, so it arrives as a quoted JSON string
// inside the params array, after a real JSON boolean.
records::rpc::RpcResponse registerReceivedCommunityTokenNotification(std::string_view communityId, bool isFirst,
                                                                     std::string_view tokenData) {
  return callPrivateRPC("zephelext_registerReceivedCommunityTokenNotification",
                        Json::array({communityId, isFirst, tokenData}));
}

// The chain goes first, as a JSON number, then the contract address as a string.
records::rpc::RpcResponse remainingSupply(std::int64_t chainId, std::string_view contractAddress) {
  return callPrivateRPC("communitytokens_remainingSupply", Json::array({chainId, contractAddress}));
}

records::rpc::RpcResponse remoteDestructedAmount(std::int64_t chainId, std::string_view contractAddress) {
  return callPrivateRPC("communitytokens_remoteDestructedAmount", Json::array({chainId, contractAddress}));
}

}  // namespace backend_calls
