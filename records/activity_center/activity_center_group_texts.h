// The texts of the notification groups, as the activity center's task arguments
// carry them. Include this header wherever a group is read or written as a record
// field, so every such use sees the texts.
#pragma once

#include <array>
#include <string_view>

#include "core/utils/enum_text.h"
#include "records/activity_center/activity_center_group.h"

template <>
struct EnumTexts<activity_center::ActivityCenterGroup> {
  static constexpr std::string_view kName = "ActivityCenterGroup";
  static constexpr std::array<std::string_view, 11> kTexts{
      "All",   "Mentions",     "Replies", "Membership", "Admin",       "ContactRequests", "IdentityVerification",
      "Transactions", "System", "News",  "NonMessaging"};
};
