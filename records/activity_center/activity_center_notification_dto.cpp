#include "records/activity_center/activity_center_notification_dto.h"

namespace activity_center {

std::shared_ptr<ActivityCenterNotificationDto> toActivityCenterNotificationDto(const nlohmann::ordered_json& value) {
  return std::make_shared<ActivityCenterNotificationDto>(records::fromTree<ActivityCenterNotificationDto>(value));
}

}  // namespace activity_center
