/*
 * Reads a page of notifications with its cursor from JSON and writes it back, leaving each
 * notification to its own codec. Every element becomes a separate shared object, so a holder can
 * keep one after the page is gone. The two members may come in either order, and others are
 * skipped.
 */
#include "records/activity_center/activity_center_notifications_response.h"

#include <nlohmann/json.hpp>

#include "records/signals/signal_reading.h"

namespace activity_center {

ActivityCenterNotificationsResponse toActivityCenterNotificationsResponse(const nlohmann::ordered_json& value) {
  return records::fromTree<ActivityCenterNotificationsResponse>(value);
}

}  // namespace activity_center

namespace records {

using activity_center::ActivityCenterNotificationDto;
using activity_center::ActivityCenterNotificationsResponse;

void Codec<ActivityCenterNotificationsResponse>::read(JsonReader& in, ActivityCenterNotificationsResponse& value) {
  value = {};
  readFresh(in, value);
}

void Codec<ActivityCenterNotificationsResponse>::readFresh(JsonReader& in, ActivityCenterNotificationsResponse& value) {
  signal_records::forEachMember(in, [&](std::string_view name) {
    if (name == "notifications") {
      // A repeated "notifications" replaces the earlier list.
      value.notifications.clear();
      signal_records::forEachElement(in, [&] {
        auto notification = std::make_shared<ActivityCenterNotificationDto>();
        // Filled before it joins the list, so an element that throws is not left there half read.
        records::readFresh(in, *notification);
        value.notifications.push_back(std::move(notification));
      });
    } else if (name == "cursor") {
      signal_records::readText(in, value.cursor);
    } else {
      in.skipValue();
    }
  });
}

void Codec<ActivityCenterNotificationsResponse>::write(JsonWriter& out, const ActivityCenterNotificationsResponse& value) {
  out.beginObject();
  out.key("notifications");
  out.beginArray();
  // Each pointer is dereferenced unchecked, so the list must hold no null; the reader above adds
  // none.
  for (const auto& notification : value.notifications) Codec<ActivityCenterNotificationDto>::write(out, *notification);
  out.endArray();
  out.key("cursor");
  out.string(value.cursor);
  out.endObject();
}

}  // namespace records
