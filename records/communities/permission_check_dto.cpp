#include "records/communities/permission_check_dto.h"

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "records/messages/tree_values.h"

namespace records::communities {

namespace {

using Json = nlohmann::ordered_json;
using records::tree::integerOf;
using records::tree::memberOf;

std::vector<std::int64_t> integerList(const Json& node, const char* key) {
  std::vector<std::int64_t> list;
  if (const Json* member = memberOf(node, key); member && member->is_array())
    for (const auto& element : *member) list.push_back(records::tree::integerValue(element));
  return list;
}

}  // namespace

AccountChainIdsCombination toAccountChainIdsCombination(const Json& node) {
  AccountChainIdsCombination combination;
  combination.address = records::tree::textOf(node, "address");
  combination.chainIds = integerList(node, "chainIds");
  return combination;
}

CheckPermissionsToJoinResponseDto toCheckPermissionsToJoinResponseDto(const Json& node) {
  CheckPermissionsToJoinResponseDto response;
  response.satisfied = records::tree::flagOf(node, "satisfied");
  if (const Json* combinations = memberOf(node, "validCombinations"); combinations && combinations->is_array())
    for (const auto& element : *combinations)
      response.validCombinations.push_back(toAccountChainIdsCombination(element));
  if (const Json* permissions = memberOf(node, "permissions"); permissions && permissions->is_object())
    for (const auto& [id, value] : permissions->items())
      response.permissions.insert_or_assign(id, toCheckPermissionsResult(value));
  return response;
}

CommunityMetricsInterval toCommunityMetricsInterval(const Json& node) {
  CommunityMetricsInterval interval;
  interval.startTimestamp = integerOf(node, "startTimestamp");
  interval.endTimestamp = integerOf(node, "endTimestamp");
  interval.timestamps = integerList(node, "timestamps");
  interval.count = integerOf(node, "count");
  return interval;
}

CommunityMetricsDto toCommunityMetricsDto(const Json& node) {
  CommunityMetricsDto metrics;
  metrics.communityId = records::tree::textOf(node, "communityId");
  if (const std::int64_t type = integerOf(node, "type"); type >= 0 && type <= 3)
    metrics.type = static_cast<CommunityMetricsType>(type);
  if (const Json* intervals = memberOf(node, "intervals"); intervals && intervals->is_array())
    for (const auto& element : *intervals) metrics.intervals.push_back(toCommunityMetricsInterval(element));
  return metrics;
}

DiscordImportError toDiscordImportError(const Json& node) { return fromTree<DiscordImportError>(node); }

}  // namespace records::communities
