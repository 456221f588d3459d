// The events of the activity center service: each one's name and the record its
// handlers get. The activity center module follows them; the communities service
// follows the received notifications.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/events/args.h"
#include "core/events/event.h"
#include "records/activity_center/activity_center_group.h"
#include "records/activity_center/activity_center_notifications_response.h"

namespace activity_center {

// Carried by the removed, marked-as-read and marked-as-unread events, so one event can cover
// several notifications.
struct ActivityCenterNotificationIdsArgs : Args {
  std::vector<std::string> notificationIds;
};

// Carried by the accepted and dismissed events, which concern one notification each despite their
// plural names.
struct ActivityCenterNotificationIdArgs : Args {
  std::string notificationId;
};

struct ActivityCenterNotificationHasUnseenArgs : Args {
  bool hasUnseenNotifications = false;
};

// Groups can share notification types (8 is in both Membership and Admin), so adding up
// groupCounters may count a notification more than once; take the totals from the separate fields.
struct ActivityCenterNotificationCountsArgs : Args {
  std::map<ActivityCenterGroup, std::int64_t> groupCounters;
  std::int64_t unreadCount = 0;
  std::int64_t unreadNonMessagingCount = 0;
};

// Each constant ties an event name to the type of its record, so changing the template argument
// changes what handlers of that event receive.
inline constexpr Event<ActivityCenterNotificationsArgs> kActivityCenterNotificationsLoaded{
    "activityCenterNotificationsLoaded"};
inline constexpr Event<ActivityCenterNotificationIdsArgs> kActivityCenterNotificationsRemoved{
    "activityCenterNotificationsRemoved"};
// Carries no figures: it only says that the counts may be out of date. The event below brings the
// resolved counts.
inline constexpr Event<Args> kActivityCenterNotificationsCountMayChanged{"activityCenterNotificationsCountMayChanged"};
inline constexpr Event<ActivityCenterNotificationCountsArgs> kActivityCenterNotificationCountsResolved{
    "activityCenterNotificationCountsResolved"};
inline constexpr Event<ActivityCenterNotificationHasUnseenArgs> kActivityCenterNotificationsHasUnseenUpdated{
    "activityCenterNotificationsHasUnseenUpdated"};
inline constexpr Event<ActivityCenterNotificationIdsArgs> kActivityCenterMarkNotificationsAsRead{
    "activityCenterMarkNotificationsAsRead"};
inline constexpr Event<ActivityCenterNotificationIdsArgs> kActivityCenterMarkNotificationsAsUnread{
    "activityCenterMarkNotificationsAsUnread"};
// Needs no ids, since it concerns all notifications; the two events above name theirs.
inline constexpr Event<Args> kActivityCenterMarkAllNotificationsAsRead{"activityCenterMarkAllNotificationsAsRead"};
inline constexpr Event<ActivityCenterNotificationIdArgs> kActivityCenterNotificationsAccepted{
    "activityCenterNotificationsAccepted"};
inline constexpr Event<ActivityCenterNotificationIdArgs> kActivityCenterNotificationsDismissed{
    "activityCenterNotificationsDismissed"};

}  // namespace activity_center
