#include "records/communities/channel_permissions.h"

#include "core/json/json_tree.h"

namespace records::communities {

CheckChannelPermissionsResponse toCheckChannelPermissionsResponse(const nlohmann::ordered_json& node) {
  return fromTree<CheckChannelPermissionsResponse>(node);
}

ChannelPermissionsResult toChannelPermissionsResult(const nlohmann::ordered_json& node) {
  return fromTree<ChannelPermissionsResult>(node);
}

CheckPermissionsResult toCheckPermissionsResult(const nlohmann::ordered_json& node) {
  return fromTree<CheckPermissionsResult>(node);
}

nlohmann::ordered_json channelPermissionsResultToJson(const ChannelPermissionsResult& result) {
  return toTree(result);
}

}  // namespace records::communities
