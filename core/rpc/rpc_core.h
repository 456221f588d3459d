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

// callPrivateRPC for a method one of whose ordinary answers is an error reply, such
// as a parse's "not this kind of text": an error reply whose message holds
// `expectedError` (not empty) is raised the same way but logged at debug level only.
// Every other failure is logged and raised as by callPrivateRPC.
records::rpc::RpcResponse callPrivateRPCExpecting(std::string_view methodName, const nlohmann::ordered_json& payload,
                                                  std::string_view expectedError);

// callPrivateRPC with the reply text read by `read`, which returns the envelope's
// error (null for none); the same failures are raised. An `expectedError` is
// treated as by callPrivateRPCExpecting.
void callPrivateRPCWith(std::string_view methodName, const nlohmann::ordered_json& payload,
                        const std::function<std::shared_ptr<records::rpc::RpcError>(std::string_view reply)>& read,
                        std::string_view expectedError = {});

// callPrivateRPC with the reply read as `Reply` (records::rpc::readRpcReply): its
// "result" is read by the field's own codec instead of kept as a tree.
template <class Reply>
Reply callPrivateRPCAs(std::string_view methodName, const nlohmann::ordered_json& payload,
                       std::string_view expectedError = {}) {
  Reply reply;
  callPrivateRPCWith(
      methodName, payload,
      [&](std::string_view text) {
        reply = records::rpc::readRpcReply<Reply>(text);
        return reply.error;
      },
      expectedError);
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
