// A page of activity center notifications as the backend answers it, and the event
// that hands notifications on: the activity center's own fetches and the messenger
// start, whose result carries the notifications waiting for the profile.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/events/args.h"
#include "core/events/event.h"
#include "records/activity_center/activity_center_notification_dto.h"

namespace activity_center {

struct ActivityCenterNotificationsResponse {
  // Where the next page starts; empty when there is none.
  std::string cursor;
  std::vector<std::shared_ptr<ActivityCenterNotificationDto>> notifications;
};

// From an object: "notifications" (null, missing or not an array gives no
// notification; each element is read as one, in order; an element that does not
// read raises the reader's error) and "cursor" (a text, else empty).
ActivityCenterNotificationsResponse toActivityCenterNotificationsResponse(const nlohmann::ordered_json& value);

struct ActivityCenterNotificationsArgs : Args {
  std::vector<std::shared_ptr<ActivityCenterNotificationDto>> activityCenterNotifications;
};

inline constexpr Event<ActivityCenterNotificationsArgs> kActivityCenterNotificationsReceivedEvent{
    "activityCenterNotificationsReceived"};

}  // namespace activity_center

template <>
struct records::Codec<activity_center::ActivityCenterNotificationsResponse> {
  static void read(JsonReader& in, activity_center::ActivityCenterNotificationsResponse& value);
  static void readFresh(JsonReader& in, activity_center::ActivityCenterNotificationsResponse& value);
  static void write(JsonWriter& out, const activity_center::ActivityCenterNotificationsResponse& value);
};
