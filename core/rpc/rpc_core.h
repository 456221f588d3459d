// The one road to the backend's JSON-RPC. A call sends
//   {"jsonrpc":"2.0","id":<n>,"method":<name>,"params":<payload>}
// through the backend's CallPrivateRPC, where n is a process-wide counter from 0,
// and reads the reply envelope. Safe to call from any thread; each call blocks its
// own thread until the backend answers.
#pragma once

#include "core/rpc/rpc_response.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The decoded reply of `methodName` called with `payload` (a JSON array, empty for
// a method without parameters). Every failure raises RpcException: a blocked
// database ("db closed due to profile migration"), an error reply (the text
// "\nveltrixd error [methodName:<m>, code:<c>, message:<msg> ]\n"), a reply that does
// not read as the envelope (the reader's message), a request that cannot be written.
// A returned response therefore never holds an error.
records::rpc::RpcResponse callPrivateRPC(std::string_view methodName, const nlohmann::ordered_json& payload);

// callPrivateRPC with the reply text read by `read`, which returns the envelope's
// error (null for none); the same failures are raised.
void callPrivateRPCWith(std::string_view methodName, const nlohmann::ordered_json& payload,
                        const std::function<std::shared_ptr<records::rpc::RpcError>(std::string_view reply)>& read);

// callPrivateRPC with the reply read as `Reply` (records::rpc::readRpcReply): its
// "result" is read by the field's own codec instead of kept as a tree.
template <class Reply>
Reply callPrivateRPCAs(std::string_view methodName, const nlohmann::ordered_json& payload) {
  Reply reply;
  callPrivateRPCWith(methodName, payload, [&](std::string_view text) {
    reply = records::rpc::readRpcReply<Reply>(text);
    return reply.error;
  });
  return reply;
}

// The backend's reply text as it came (empty for a null reply), undecoded. Raises
// RpcException only for a blocked database.
std::string callPrivateRPCNoDecode(std::string_view methodName, const nlohmann::ordered_json& payload);

// The four-line log form of an error: "RpcError(\n      code: <c>,\n      message: <m>,\n      )".
std::string rpcErrorToString(const records::rpc::RpcError& error);

// Set once a profile keypair conversion starts on a database that is not yet
// migrated; from then on no backend call is made. Nothing clears it.
void blockDbForMigration();
bool dbBlockedByMigration();
