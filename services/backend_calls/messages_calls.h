// Backend calls of the messaging domain: emoji reactions, unread marks and single
// messages. Each sends one "zephelext_" method with its arguments as the params
// array in argument order, returns the decoded reply and lets RpcException
// through. Any thread; no state.
#pragma once

#include <cstdint>
#include <string_view>

namespace records::rpc {
struct RpcResponse;
}

namespace backend_calls {

// [chatId, messageId]
records::rpc::RpcResponse getEmojiReactionsByChatIDMessageID(std::string_view chatId, std::string_view messageId);
// [chatId, cursor, limit]: the same cursor and limit as the message page they go with.
records::rpc::RpcResponse getEmojiReactionsByChatID(std::string_view chatId, std::string_view cursor,
                                                    std::int64_t limit);
// [chatId, messageId, emoji]
records::rpc::RpcResponse sendEmojiReaction(std::string_view chatId, std::string_view messageId,
                                            std::string_view emoji);
// [reactionId]
records::rpc::RpcResponse sendEmojiReactionRetraction(std::string_view reactionId);
// "zephelext_markMessageAsUnread" with [chatId, messageId]
records::rpc::RpcResponse rpcMarkMessageAsUnread(std::string_view chatId, std::string_view messageId);
// "zephelext_messageByMessageID" with [messageId]
records::rpc::RpcResponse getMessageByMessageID(std::string_view messageId);

}  // namespace backend_calls
