#include "records/activity_center/activity_center_notifications_response.h"

#include <nlohmann/json.hpp>

namespace activity_center {

ActivityCenterNotificationsResponse toActivityCenterNotificationsResponse(const nlohmann::ordered_json& value) {
  ActivityCenterNotificationsResponse response;
  if (!value.is_object()) return response;
  if (const auto it = value.find("notifications"); it != value.end() && it->is_array()) {
    for (const auto& element : *it) response.notifications.push_back(toActivityCenterNotificationDto(element));
  }
  if (const auto it = value.find("cursor"); it != value.end() && it->is_string()) response.cursor = it->get<std::string>();
  return response;
}

}  // namespace activity_center
