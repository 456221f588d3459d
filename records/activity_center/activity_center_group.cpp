/*
 * Maps each notification group to the type codes it covers, held in constant tables. One function
 * gives a view of a table and the other copies that view into a vector for callers that need their
 * own list.
 */
#include "records/activity_center/activity_center_group.h"

#include <array>

namespace activity_center {

namespace {

// Types are returned in this order, with 15 after 17. The size must match the list: a size set too
// large would compile and fill the rest with zeros.
constexpr std::array<std::int64_t, 24> kAll{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
                                            14, 16, 17, 15, 18, 19, 20, 21, 22, 23, 24, 29};
constexpr std::array<std::int64_t, 1> kMentions{3};
constexpr std::array<std::int64_t, 1> kReplies{4};
// Type 8 is also the whole of the admin group, so the groups are not disjoint.
constexpr std::array<std::int64_t, 7> kMembership{2, 6, 7, 8, 9, 21, 22};
constexpr std::array<std::int64_t, 1> kAdmin{8};
constexpr std::array<std::int64_t, 2> kContactRequests{5, 11};
constexpr std::array<std::int64_t, 1> kIdentityVerification{10};
constexpr std::array<std::int64_t, 2> kSystem{23, 24};
constexpr std::array<std::int64_t, 1> kNews{29};
// All but the mentions and replies, which are messaging.
constexpr std::array<std::int64_t, 22> kNonMessaging{2,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                                     16, 17, 15, 18, 19, 20, 21, 22, 23, 24, 29};

}  // namespace

// The span points at tables that live as long as the program, so it can be kept.
std::span<const std::int64_t> activityCenterTypesForGroup(ActivityCenterGroup group) {
  switch (group) {
    case ActivityCenterGroup::All: return kAll;
    case ActivityCenterGroup::Mentions: return kMentions;
    case ActivityCenterGroup::Replies: return kReplies;
    case ActivityCenterGroup::Membership: return kMembership;
    case ActivityCenterGroup::Admin: return kAdmin;
    case ActivityCenterGroup::ContactRequests: return kContactRequests;
    case ActivityCenterGroup::IdentityVerification: return kIdentityVerification;
    // No type belongs to this group, so its list is empty.
    case ActivityCenterGroup::Transactions: return {};
    case ActivityCenterGroup::System: return kSystem;
    case ActivityCenterGroup::News: return kNews;
    case ActivityCenterGroup::NonMessaging: return kNonMessaging;
  }
  // Reached only by a value outside the named groups.
  return {};
}

std::vector<std::int64_t> notificationTypesOfGroup(ActivityCenterGroup group) {
  const auto types = activityCenterTypesForGroup(group);
  return {types.begin(), types.end()};
}

}  // namespace activity_center
