/*
 * Reads reply envelopes and builds JSON trees from them. ordered_json keeps insertion order, so
 * the order of the assignments is the order of the members in the output.
 */
#include "core/rpc/rpc_response.h"

namespace records::rpc {

RpcResponse readRpcResponse(std::string_view text) { return readRpcReply<RpcResponse>(text); }

nlohmann::ordered_json errorTree(const RpcError& error) {
  nlohmann::ordered_json tree = nlohmann::ordered_json::object();
  tree["code"] = error.code;
  tree["message"] = error.message;
  return tree;
}

nlohmann::ordered_json errorTree(const std::shared_ptr<RpcError>& error) {
  // A default-constructed tree is JSON null, so responseTree writes "error": null for a success.
  return error ? errorTree(*error) : nlohmann::ordered_json();
}

nlohmann::ordered_json responseTree(const RpcResponse& response) {
  nlohmann::ordered_json tree = nlohmann::ordered_json::object();
  tree["jsonrpc"] = response.jsonrpc;
  tree["result"] = response.result;
  tree["id"] = response.id;
  tree["error"] = errorTree(response.error);
  return tree;
}

}  // namespace records::rpc
