#include "records/messages/active_chats_reply.h"

#include "core/json/element_texts.h"
#include "core/json/json_reader.h"
#include "core/json/json_writer.h"

namespace records::messages {

void ActiveChatListCodec::read(JsonReader& in, ActiveChatList& value) {
  value = ActiveChatList{};
  ChatTable table;
  // The keys in the order they first came; a node's key stays where it is until the
  // node is taken out.
  std::vector<const std::string*> order;
  value.otherKind = readElementTexts(in, [&](std::string_view text) {
    ChatDto chat = fromJson<ChatDto>(text, Mode::Lenient);
    std::string id = chat.id;
    const auto [at, added] = table.insert_or_assign(std::move(id), std::move(chat));
    if (added) order.push_back(&at->first);
  });
  value.chats.reserve(order.size());
  for (const std::string* key : order) value.chats.push_back(table.extract(*key));
}

void ActiveChatListCodec::write(JsonWriter& out, const ActiveChatList& value) {
  out.beginArray();
  for (const ChatTable::node_type& node : value.chats) Codec<ChatDto>::write(out, node.mapped());
  out.endArray();
}

}  // namespace records::messages
