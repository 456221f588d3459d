/*
 * Looks up a name for an address on one chain, sending the chain as a JSON number ahead of the
 * address.
 */
#include "services/backend_calls/ens_calls.h"

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"

namespace backend_calls {

records::rpc::RpcResponse getEnsName(std::int64_t chainId, std::string_view address) {
  return callPrivateRPC("ens_getName", nlohmann::ordered_json::array({chainId, address}));
}

}  // namespace backend_calls
