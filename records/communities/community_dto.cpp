#include "records/communities/community_dto.h"

namespace records::communities {

CommunityDto toCommunityDto(const nlohmann::ordered_json& value) { return records::fromTree<CommunityDto>(value); }

CommunitySettingsDto toCommunitySettingsDto(const nlohmann::ordered_json& value) {
  return records::fromTree<CommunitySettingsDto>(value);
}

CommunityMembershipRequestDto toCommunityMembershipRequestDto(const nlohmann::ordered_json& value) {
  return records::fromTree<CommunityMembershipRequestDto>(value);
}

}  // namespace records::communities
