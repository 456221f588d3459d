// The reply of the active chats call read straight from its text: the envelope's
// members, with "result" read chat by chat, each from its own text by the chat's
// lenient rules. No tree of the whole list is built beside the chats (with 5,000 chats
// and their last messages the tree took more memory than the records), and the chats
// come as the nodes of a table keyed by id, which the chat service's table takes over
// without copying or moving a chat.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/json/field_table.h"
#include "core/rpc/rpc_error.h"
#include "records/messages/chat_dto.h"

namespace records::messages {

// "result": the chats in the order of their first appearance, a chat repeated later
// taking the earlier one's place; for a result that is neither a list nor null, the
// name of its kind ("object", "string", ...) and no chats.
struct ActiveChatList {
  std::vector<ChatTable::node_type> chats;
  std::string otherKind;
};

// A chat that fails to read fails the list, as the tree of the reply fails on it.
struct ActiveChatListCodec {
  static void read(JsonReader& in, ActiveChatList& value);
  static void write(JsonWriter& out, const ActiveChatList& value);
};

struct ActiveChatsReply {
  std::string jsonrpc;
  ActiveChatList result;
  std::int64_t id = 0;
  std::shared_ptr<records::rpc::RpcError> error;
  bool hasResult = false;
};

constexpr auto recordFields(Of<ActiveChatsReply>) {
  using R = ActiveChatsReply;
  return table<R>("RpcResponse", field("jsonrpc", &R::jsonrpc),
                  field("result", &R::result, ActiveChatListCodec{}).notingPresence(&R::hasResult),
                  field("id", &R::id), field("error", &R::error));
}

}  // namespace records::messages
