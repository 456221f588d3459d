// The activity center's two background tasks: a page of notifications and the
// notification counts. Each runs on a pool worker and posts its result text.
#pragma once

#include <string_view>

namespace activity_center {

// Posts {"activityNotifications": <the page>, "error": null}, or {"error": <text>}
// when the backend call fails.
void asyncActivityNotificationLoadTask(std::string_view argText);

// Posts {"generation", "readType", "currentCounters", "unreadCounters", "error": ""},
// or {"generation", "readType", "error": <text>} when a backend call fails. With the
// read type Unread the current counters are the unread ones: one call instead of two.
void asyncActivityCenterCountsTask(std::string_view argText);

}  // namespace activity_center
