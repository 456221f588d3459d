// Backend calls of the ENS domain. Any thread; no state; RpcException let through.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace records::rpc {
struct RpcResponse;
}

namespace backend_calls {

// "ens_getName" with [chainId, address]: the name the address resolves to.
records::rpc::RpcResponse getEnsName(std::int64_t chainId, std::string_view address);

// The name as it is when it ends with ".eth", else with the program's own
// username domain appended (".veltrix.eth").
std::string normalizeEnsName(std::string_view name);
// The public key and the wallet address an ENS name points to on a chain: the
// reply's text, or "" when there is none or the call fails (errors are swallowed).
std::string ensPublicKeyOf(std::int64_t chainId, std::string_view name);
std::string ensAddressOf(std::int64_t chainId, std::string_view name);

}  // namespace backend_calls
