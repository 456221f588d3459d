#include "services/backend_calls/wallet_calls.h"

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"

namespace backend_calls {

using Json = nlohmann::ordered_json;

records::rpc::RpcResponse getTransactionEstimatedTimeV2(std::int64_t chainId, std::string_view gasPrice,
                                                        std::string_view maxFeesPerGas,
                                                        std::string_view priorityFee) {
  return callPrivateRPC("wallet_getTransactionEstimatedTimeV2",
                        Json::array({chainId, gasPrice, maxFeesPerGas, priorityFee}));
}

records::rpc::RpcResponse getSuggestedFees(std::int64_t chainId) {
  return callPrivateRPC("wallet_getSuggestedFees", Json::array({chainId}));
}

records::rpc::RpcResponse estimateGas(std::int64_t chainId, const Json& transaction) {
  Json params = Json::array();
  params.push_back(chainId);
  params.push_back(transaction);
  return callPrivateRPC("eth_estimateGas", params);
}

}  // namespace backend_calls
