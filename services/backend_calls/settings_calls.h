// Backend calls of the settings domain: the news feed flags and the notification
// exemptions of one chat or community. Any thread; no state; RpcException let
// through (a reply is never inspected here).
#pragma once

#include <string_view>

namespace records::rpc {
struct RpcResponse;
}

namespace backend_calls {

// "newsfeed_enabled", "newsfeed_notificationsEnabled", "newsfeed_rSSEnabled", all with []
records::rpc::RpcResponse newsfeedEnabled();
records::rpc::RpcResponse newsfeedNotificationsEnabled();
records::rpc::RpcResponse newsfeedRSSEnabled();
// "settings_notificationsGetExGlobalMentions" / "settings_notificationsGetExOtherMessages"
// with [id], a chat or community id.
records::rpc::RpcResponse notificationsGetExGlobalMentions(std::string_view id);
records::rpc::RpcResponse notificationsGetExOtherMessages(std::string_view id);

}  // namespace backend_calls
