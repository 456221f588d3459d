/*
 * Lists the on-ramp providers and asks one of them for its link, each as a single backend call.
 */
#include "services/backend_calls/ramp_calls.h"

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"

namespace backend_calls {

records::rpc::RpcResponse rpcGetCryptoOnRamps() {
  return callPrivateRPC("wallet_getCryptoOnRamps", nlohmann::ordered_json::array());
}

// The parameters tree is nested unchanged as the second param, not merged into the array.
records::rpc::RpcResponse rpcGetCryptoOnRampUrl(std::string_view providerId, const nlohmann::ordered_json& parameters) {
  return callPrivateRPC("wallet_getCryptoOnRampURL", nlohmann::ordered_json::array({providerId, parameters}));
}

}  // namespace backend_calls
