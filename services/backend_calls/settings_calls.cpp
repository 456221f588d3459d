#include "services/backend_calls/settings_calls.h"

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"

namespace backend_calls {

using Json = nlohmann::ordered_json;

records::rpc::RpcResponse newsfeedEnabled() { return callPrivateRPC("newsfeed_enabled", Json::array()); }

records::rpc::RpcResponse newsfeedNotificationsEnabled() {
  return callPrivateRPC("newsfeed_notificationsEnabled", Json::array());
}

records::rpc::RpcResponse newsfeedRSSEnabled() { return callPrivateRPC("newsfeed_rSSEnabled", Json::array()); }

records::rpc::RpcResponse notificationsGetExGlobalMentions(std::string_view id) {
  return callPrivateRPC("settings_notificationsGetExGlobalMentions", Json::array({id}));
}

records::rpc::RpcResponse notificationsGetExOtherMessages(std::string_view id) {
  return callPrivateRPC("settings_notificationsGetExOtherMessages", Json::array({id}));
}

}  // namespace backend_calls
