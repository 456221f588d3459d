// Backend calls of the wallet's fee and gas estimates. Arguments become the params
// array in argument order; the decoded reply is returned and RpcException let
// through. Any thread; no state.
#pragma once

#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace records::rpc {
struct RpcResponse;
}

namespace backend_calls {

// "wallet_getTransactionEstimatedTimeV2" with [chainId, gasPrice, maxFeesPerGas,
// priorityFee]; the fees are hex texts ("0x0" where unused). The result is seconds.
records::rpc::RpcResponse getTransactionEstimatedTimeV2(std::int64_t chainId, std::string_view gasPrice,
                                                        std::string_view maxFeesPerGas,
                                                        std::string_view priorityFee);
// "wallet_getSuggestedFees" with [chainId]
records::rpc::RpcResponse getSuggestedFees(std::int64_t chainId);
// "eth_estimateGas" with [chainId, transaction], the transaction object unchanged.
records::rpc::RpcResponse estimateGas(std::int64_t chainId, const nlohmann::ordered_json& transaction);

}  // namespace backend_calls
