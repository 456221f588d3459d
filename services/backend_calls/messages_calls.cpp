/*
 * Sends emoji reaction, unread mark and message lookup requests, each as one callPrivateRPC. The
 * method name is passed through messengerMethodName, so the literals here carry no prefix, and
 * some differ from the function's own name.
 */
#include "services/backend_calls/messages_calls.h"

#include <nlohmann/json.hpp>

#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"

namespace backend_calls {

using Json = nlohmann::ordered_json;

records::rpc::RpcResponse getEmojiReactionsByChatIDMessageID(std::string_view chatId, std::string_view messageId) {
  return callPrivateRPC(messengerMethodName("emojiReactionsByChatIDMessageID"), Json::array({chatId, messageId}));
}

// The cursor is passed on untouched, and an empty one still fills its position so that the limit
// stays third.
records::rpc::RpcResponse getEmojiReactionsByChatID(std::string_view chatId, std::string_view cursor,
                                                    std::int64_t limit) {
  return callPrivateRPC(messengerMethodName("emojiReactionsByChatID"), Json::array({chatId, cursor, limit}));
}

// All three arguments have the same type, so the compiler does not notice a swapped pair; the
// backend tells them apart by position alone.
records::rpc::RpcResponse sendEmojiReaction(std::string_view chatId, std::string_view messageId,
                                            std::string_view emoji) {
  return callPrivateRPC(messengerMethodName("sendEmojiReaction"), Json::array({chatId, messageId, emoji}));
}

// The reaction's own id is enough here; no chat or message id goes with it.
records::rpc::RpcResponse sendEmojiReactionRetraction(std::string_view reactionId) {
  return callPrivateRPC(messengerMethodName("sendEmojiReactionRetraction"), Json::array({reactionId}));
}

records::rpc::RpcResponse rpcMarkMessageAsUnread(std::string_view chatId, std::string_view messageId) {
  return callPrivateRPC(messengerMethodName("markMessageAsUnread"), Json::array({chatId, messageId}));
}

records::rpc::RpcResponse getMessageByMessageID(std::string_view messageId) {
  return callPrivateRPC(messengerMethodName("messageByMessageID"), Json::array({messageId}));
}

}  // namespace backend_calls
