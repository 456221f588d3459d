#include "records/communities/channel_permissions.h"

#include "core/json/json_tree.h"

namespace records::communities {

nlohmann::ordered_json channelPermissionsResultToJson(const ChannelPermissionsResult& result) {
  return toTree(result);
}

}  // namespace records::communities
