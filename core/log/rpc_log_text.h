// Log property texts of backend replies, in the record form: the envelope's
// result and error show only whether they are set, never their content.
//
//   kLog.warn("login failed", {{"response", response}});   // "(jsonrpc: 2.0, result: nil, id: 7, error: ...)"
#pragma once

#include <memory>
#include <string>

namespace records::rpc {

struct RpcResponse;
struct RpcError;

std::string logValueText(const RpcResponse& response);
std::string logValueText(const RpcError& error);
// nil (without quotes) for an absent error.
std::string logValueText(const std::shared_ptr<RpcError>& error);

}  // namespace records::rpc
