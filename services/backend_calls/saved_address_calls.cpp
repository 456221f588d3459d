#include "services/backend_calls/saved_address_calls.h"

#include <nlohmann/json.hpp>

#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"

namespace backend_calls {

records::rpc::RpcResponse rpcDeleteSavedAddress(std::string_view address, bool isTestAddress) {
  return callPrivateRPC(messengerMethodName("deleteSavedAddress"),
                        nlohmann::ordered_json::array({address, isTestAddress}));
}

}  // namespace backend_calls
