// What the backend answers about a community beyond the community itself: whether
// the user may join (with the account and chain combinations that satisfy the
// permissions) and the community's metrics over time intervals. None of these
// readers fails: a missing member or one of another kind leaves its default.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/tasks/task_arg_enums.h"
#include "records/communities/channel_permissions.h"
#include "records/communities/discord_import_dto.h"

namespace records::communities {

struct AccountChainIdsCombination {
  std::string address;
  std::vector<std::int64_t> chainIds;
};

struct CheckPermissionsToJoinResponseDto {
  bool satisfied = false;
  std::map<std::string, CheckPermissionsResult> permissions;  // by permission id
  std::vector<AccountChainIdsCombination> validCombinations;
};

struct CommunityMetricsInterval {
  std::int64_t startTimestamp = 0;
  std::int64_t endTimestamp = 0;
  std::vector<std::int64_t> timestamps;
  std::int64_t count = 0;
};

struct CommunityMetricsDto {
  std::string communityId;
  CommunityMetricsType type = CommunityMetricsType::MessagesTimestamps;
  std::vector<CommunityMetricsInterval> intervals;
};

CheckPermissionsToJoinResponseDto toCheckPermissionsToJoinResponseDto(const nlohmann::ordered_json& node);
AccountChainIdsCombination toAccountChainIdsCombination(const nlohmann::ordered_json& node);
CommunityMetricsDto toCommunityMetricsDto(const nlohmann::ordered_json& node);
CommunityMetricsInterval toCommunityMetricsInterval(const nlohmann::ordered_json& node);
DiscordImportError toDiscordImportError(const nlohmann::ordered_json& node);

}  // namespace records::communities
