// The envelope of every backend reply: protocol version, result, request id and an
// optional error. Each caller interprets the result for its own method.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_error.h"

namespace records::rpc {

struct RpcResponse {
  std::string jsonrpc;
  // Null both for "result": null and for a reply without a result member; hasResult
  // tells the two apart.
  nlohmann::ordered_json result;
  std::int64_t id = 0;
  std::shared_ptr<RpcError> error;
  // Whether the reply held a result member (null included). Not a member of its own:
  // written back, a reply without a result carries "result": null.
  bool hasResult = false;
};

constexpr auto recordFields(Of<RpcResponse>) {
  using R = RpcResponse;
  return table<R>("RpcResponse", field("jsonrpc", &R::jsonrpc),
                  field("result", &R::result).notingPresence(&R::hasResult), field("id", &R::id),
                  field("error", &R::error));
}

// Reads a reply strictly: a member other than the four fails. A member left out keeps
// its empty value (an object without "error" is a success) and text after the object
// is not looked at. Raises ReaderError.
RpcResponse readRpcResponse(std::string_view text);

// The same strict reading into another envelope record: one with the four members
// of RpcResponse whose "result" field reads with a codec of its own (a reply too
// large to keep as a tree beside the records read from it).
template <class Reply>
Reply readRpcReply(std::string_view text) {
  JsonReader in(text, Mode::Strict);
  Reply reply;
  readFresh(in, reply);
  return reply;
}

// Value builders, for task bodies that place an envelope or an error in a result
// tree of their own: {"code", "message"}; null for an absent error;
// {"jsonrpc", "result", "id", "error"}.
nlohmann::ordered_json errorTree(const RpcError& error);
nlohmann::ordered_json errorTree(const std::shared_ptr<RpcError>& error);
nlohmann::ordered_json responseTree(const RpcResponse& response);

}  // namespace records::rpc
