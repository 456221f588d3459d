// Backend calls of the ENS domain. Any thread; no state; RpcException let through.
#pragma once

#include <cstdint>
#include <string_view>

namespace records::rpc {
struct RpcResponse;
}

namespace backend_calls {

// "ens_getName" with [chainId, address]: the name the address resolves to.
records::rpc::RpcResponse getEnsName(std::int64_t chainId, std::string_view address);

}  // namespace backend_calls
