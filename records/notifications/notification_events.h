// The events of the notifications: each one's name and the record its handlers get.
// The main module's notifications manager emits them; the main module follows them.
#pragma once

#include "core/events/args.h"
#include "core/events/event.h"
#include "records/notifications/notification_details.h"

namespace notifications {

inline constexpr Event<NotificationArgs> kDisplayAppNotification{"displayAppNotification"};
inline constexpr Event<NotificationArgs> kDisplayWindowsOsNotification{"displayWindowsOsNotification"};
inline constexpr Event<ClickedNotificationArgs> kOsNotificationClicked{"osNotificationClicked"};
inline constexpr Event<ActiveSectionChatArgs> kMakeSectionChatActive{"makeSectionChatActive"};
inline constexpr Event<ToggleSectionArgs> kToggleSection{"toggleSection"};
inline constexpr Event<Args> kPlayNotificationSound{"playNotificationSound"};
inline constexpr Event<Args> kClosePopupsRequested{"closePopupsRequested"};

}  // namespace notifications
