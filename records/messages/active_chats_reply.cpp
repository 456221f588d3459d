#include "records/messages/active_chats_reply.h"

#include <nlohmann/json.hpp>

#include "core/json/json_reader.h"
#include "core/json/json_writer.h"

namespace records::messages {

void ActiveChatListCodec::read(JsonReader& in, ActiveChatList& value) {
  value = ActiveChatList{};
  if (in.readNullIf()) return;
  if (in.peek() != TokenKind::Array) {
    // Read as a tree, so that it fails where the tree of the whole reply fails, and
    // named by its kind for the caller's error.
    nlohmann::ordered_json other;
    in.readRaw(other);
    value.otherKind = other.type_name();
    return;
  }
  ChatTable table;
  // The keys in the order they first came; a node's key stays where it is until the
  // node is taken out.
  std::vector<const std::string*> order;
  in.beginArray();
  JsonReader::ArrayCursor cursor;
  while (in.nextElement(cursor)) {
    ChatDto chat = fromJson<ChatDto>(in.readRawText(), Mode::Lenient);
    std::string id = chat.id;
    const auto [at, added] = table.insert_or_assign(std::move(id), std::move(chat));
    if (added) order.push_back(&at->first);
  }
  value.chats.reserve(order.size());
  for (const std::string* key : order) value.chats.push_back(table.extract(*key));
}

void ActiveChatListCodec::write(JsonWriter& out, const ActiveChatList& value) {
  out.beginArray();
  for (const ChatTable::node_type& node : value.chats) Codec<ChatDto>::write(out, node.mapped());
  out.endArray();
}

}  // namespace records::messages
