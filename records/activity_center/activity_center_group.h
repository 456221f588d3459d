// The groups in which the activity center shows its notifications, and the
// notification types that make up each group. A notification type is a plain
// number from 0 to 29; what each stands for is the backend's matter.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/tasks/task_arg_enums.h"

namespace activity_center {

enum class ActivityCenterGroup : std::int64_t {
  All = 0,
  Mentions = 1,
  Replies = 2,
  Membership = 3,
  Admin = 4,
  ContactRequests = 5,
  IdentityVerification = 6,
  Transactions = 7,
  System = 8,
  News = 9,
  NonMessaging = 10,
};

// The read filter: 1 Read, 2 Unread, 3 All (its texts travel in task arguments).
using ActivityCenterReadType = ::ActivityCenterReadType;

// The notification types of a group, in the group's fixed order; a value outside
// the enumeration gives an empty list.
std::span<const std::int64_t> activityCenterTypesForGroup(ActivityCenterGroup group);
// The same as a list of its own, as requests carry it.
std::vector<std::int64_t> notificationTypesOfGroup(ActivityCenterGroup group);

}  // namespace activity_center
