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

CheckAllChannelsPermissionsResponseDto toCheckAllChannelsPermissionsResponseDto(const nlohmann::ordered_json& node) {
  CheckAllChannelsPermissionsResponseDto dto;
  if (!node.is_object()) return dto;
  auto channels = node.find("channels");
  if (channels == node.end() || !channels->is_object()) return dto;
  for (const auto& [chatId, check] : channels->items())
    dto.channels.insert_or_assign(chatId, toCheckChannelPermissionsResponse(check));
  return dto;
}

nlohmann::ordered_json checkAllChannelsPermissionsResponseToJson(const CheckAllChannelsPermissionsResponseDto& dto) {
  nlohmann::ordered_json channels = nlohmann::ordered_json::object();
  for (const auto& [chatId, check] : dto.channels)
    channels[chatId] = {{"viewOnlyPermissions", channelPermissionsResultToJson(check.viewOnlyPermissions)},
                        {"viewAndPostPermissions", channelPermissionsResultToJson(check.viewAndPostPermissions)}};
  return {{"channels", std::move(channels)}};
}

nlohmann::ordered_json channelPermissionsResultToJson(const ChannelPermissionsResult& result) {
  return toTree(result);
}

}  // namespace records::communities
