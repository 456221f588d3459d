/*
 * Adds up per-type counts by activity center group. The group counts come from the first map and
 * both unread totals from the second.
 */
#include "services/backend_calls/activity_center_counts.h"

#include <array>

namespace backend_calls {

namespace {

using activity_center::ActivityCenterGroup;

std::int64_t sumOf(const CountsByType& counts, ActivityCenterGroup group) {
  std::int64_t sum = 0;
  for (const auto type : activity_center::activityCenterTypesForGroup(group)) {
    // Looks up with find because the maps are const and may lack a type. With counts {1: 2, 8: 3},
    // a group of types 8 and 9 sums to 3.
    if (const auto found = counts.find(type); found != counts.end()) sum += found->second;
  }
  return sum;
}

}  // namespace

ActivityCenterGroupCounts computeActivityCenterGroupCounts(const CountsByType& countsByType,
                                                           const CountsByType& unreadCountsByType) {
  constexpr std::array kGroups{ActivityCenterGroup::Mentions,        ActivityCenterGroup::Replies,
                               ActivityCenterGroup::Membership,      ActivityCenterGroup::Admin,
                               ActivityCenterGroup::ContactRequests, ActivityCenterGroup::IdentityVerification,
                               ActivityCenterGroup::System,          ActivityCenterGroup::News};
  ActivityCenterGroupCounts counts;
  // Each listed group gets an entry, even when its sum is 0.
  for (const auto group : kGroups) counts.countsByGroup[group] = sumOf(countsByType, group);
  // Summed over the All group's types, since adding up the groups would count type 8 twice.
  counts.unreadCount = sumOf(unreadCountsByType, ActivityCenterGroup::All);
  counts.unreadNonMessagingCount = sumOf(unreadCountsByType, ActivityCenterGroup::NonMessaging);
  return counts;
}

}  // namespace backend_calls
