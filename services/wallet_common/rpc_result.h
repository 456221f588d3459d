// A backend reply split into its result or its error text, for callers that treat
// an empty error text as success.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace records::rpc { struct RpcResponse; }

namespace wallet_common {

// An error record gives its message (possibly empty) and leaves `result` alone; a
// result member becomes `result`; a reply with neither gives "no result".
void rpcResultOrError(const records::rpc::RpcResponse& response, std::string& error,
                      nlohmann::ordered_json& result);

}  // namespace wallet_common
