// Folding per-type notification counts of the activity center into the counts of
// its groups and the two unread totals.
#pragma once

#include <cstdint>
#include <map>

#include "records/activity_center/activity_center_group.h"

namespace backend_calls {

// Notification type number -> count.
using CountsByType = std::map<std::int64_t, std::int64_t>;

struct ActivityCenterGroupCounts {
  // Exactly the groups Mentions, Replies, Membership, Admin, ContactRequests,
  // IdentityVerification, System and News.
  std::map<activity_center::ActivityCenterGroup, std::int64_t> countsByGroup;
  // Unread notifications of every type of the All group.
  std::int64_t unreadCount = 0;
  // Unread notifications of the NonMessaging group (all but mentions and replies).
  std::int64_t unreadNonMessagingCount = 0;
};

// A type can count in several groups (8 is both Membership and Admin); types
// outside every group are ignored, absent ones count 0.
ActivityCenterGroupCounts computeActivityCenterGroupCounts(const CountsByType& countsByType,
                                                           const CountsByType& unreadCountsByType);

}  // namespace backend_calls
