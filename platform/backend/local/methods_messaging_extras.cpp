// Messaging calls around messages: reactions, unread marks and single messages.
// No message is stored yet, so reaction lists are empty, a single message is not
// found and a mark changes nothing.
#include "platform/backend/local/method_table.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

const MethodRegistration kMessagingExtras{
    {"zephelext_emojiReactionsByChatIDMessageID",
     [](MethodContext&, const ordered_json& params) {
       stringParam(params, 1);
       return ordered_json::array();
     }},
    {"zephelext_emojiReactionsByChatID",
     [](MethodContext&, const ordered_json& params) {
       stringParam(params, 0);
       return ordered_json::array();
     }},
    {"zephelext_sendEmojiReaction",
     [](MethodContext&, const ordered_json& params) -> ordered_json {
       stringParam(params, 2);
       throw RpcFailure(kDomainError, "message not found");
     }},
    {"zephelext_sendEmojiReactionRetraction",
     [](MethodContext&, const ordered_json& params) -> ordered_json {
       stringParam(params, 0);
       throw RpcFailure(kDomainError, "reaction not found");
     }},
    {"zephelext_markMessageAsUnread",
     [](MethodContext&, const ordered_json& params) -> ordered_json {
       stringParam(params, 1);
       throw RpcFailure(kDomainError, "message not found");
     }},
    {"zephelext_messageByMessageID",
     [](MethodContext&, const ordered_json& params) -> ordered_json {
       stringParam(params, 0);
       throw RpcFailure(kDomainError, "message not found");
     }},
};

}  // namespace
}  // namespace local_backend
