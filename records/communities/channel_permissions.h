// The permission check of one channel: whether the user may view it, and may view
// and post in it, with the outcome of every criterion of every permission.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/json/field_table.h"

namespace records::communities {

struct PermissionCriteriaResult {
  std::vector<bool> criteria;  // one per criterion, in the permission's order
};

struct ChannelPermissionsResult {
  bool satisfied = false;
  std::map<std::string, PermissionCriteriaResult> permissions;  // by permission id
};

struct CheckChannelPermissionsResponse {
  ChannelPermissionsResult viewOnlyPermissions;
  ChannelPermissionsResult viewAndPostPermissions;
};

constexpr auto recordFields(Of<PermissionCriteriaResult>) {
  return table<PermissionCriteriaResult>("PermissionCriteriaResult",
                                         field("criteria", &PermissionCriteriaResult::criteria));
}

constexpr auto recordFields(Of<ChannelPermissionsResult>) {
  using R = ChannelPermissionsResult;
  return table<R>("ChannelPermissionsResult", field("satisfied", &R::satisfied),
                  field("permissions", &R::permissions));
}

// {"satisfied": bool, "permissions": {<permission id>: {"criteria": [bool, ...]}}}.
nlohmann::ordered_json channelPermissionsResultToJson(const ChannelPermissionsResult& result);

}  // namespace records::communities
