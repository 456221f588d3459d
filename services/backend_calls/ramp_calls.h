// Backend calls of the on-ramp providers. Any thread; no state; RpcException let through.
#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace records::rpc {
struct RpcResponse;
}

namespace backend_calls {

// "wallet_getCryptoOnRamps" with []: the providers.
records::rpc::RpcResponse rpcGetCryptoOnRamps();
// "wallet_getCryptoOnRampURL" with [providerID, parameters]: the purchase link.
records::rpc::RpcResponse rpcGetCryptoOnRampUrl(std::string_view providerId, const nlohmann::ordered_json& parameters);

}  // namespace backend_calls
