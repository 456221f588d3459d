#include "services/wallet_common/rpc_result.h"

#include "core/rpc/rpc_response.h"

namespace wallet_common {

void rpcResultOrError(const records::rpc::RpcResponse& response, std::string& error,
                      nlohmann::ordered_json& result) {
  error.clear();
  if (response.error) {
    error = response.error->message;
    return;
  }
  if (response.hasResult) {
    result = response.result;
    return;
  }
  error = "no result";
}

}  // namespace wallet_common
