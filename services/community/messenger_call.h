// The community service's backend calls: each method goes by its messenger name.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"

namespace community {

inline records::rpc::RpcResponse callMessenger(std::string_view method, const nlohmann::ordered_json& params) {
  return callPrivateRPC(messengerMethodName(method), params);
}

}  // namespace community
