/*
 * Fetches a user's followed addresses page by page, and their statistics, as single backend calls
 * with positional params.
 */
#include "services/backend_calls/following_address_calls.h"

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"

namespace backend_calls {

// Search, limit and offset are sent as given, with no clamping; an empty search still takes its
// place in the array.
records::rpc::RpcResponse rpcGetFollowingAddresses(std::string_view userAddress, std::string_view search,
                                                   std::int64_t limit, std::int64_t offset) {
  return callPrivateRPC("wallet_getFollowingAddresses", nlohmann::ordered_json::array({userAddress, search, limit, offset}));
}

records::rpc::RpcResponse rpcGetFollowingStats(std::string_view userAddress) {
  return callPrivateRPC("wallet_getFollowingStats", nlohmann::ordered_json::array({userAddress}));
}

}  // namespace backend_calls
