/*
 * Builds log texts for reply envelopes and errors by chaining properties on a RecordText; the
 * shared_ptr overload handles the null case and passes the rest on.
 */
#include "core/log/rpc_log_text.h"

#include "core/log/log_text.h"
#include "core/rpc/rpc_response.h"

namespace records::rpc {

// A reply with "result": null still shows its result as set, because hasResult records presence,
// not content.
std::string logValueText(const RpcResponse& response) {
  return vlog::RecordText()
      .text("jsonrpc", response.jsonrpc)
      .reference("result", response.hasResult)
      .integer("id", response.id)
      .reference("error", response.error != nullptr)
      .str();
}

std::string logValueText(const RpcError& error) {
  return vlog::RecordText().integer("code", error.code).text("message", error.message).str();
}

std::string logValueText(const std::shared_ptr<RpcError>& error) {
  return error ? logValueText(*error) : std::string(vlog::kNilText);
}

}  // namespace records::rpc
