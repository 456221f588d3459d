// An activity center notification as the "messages.new" signal carries it, shared by
// reference and read by the record reader's own rules. The activity center service
// extends it with its fields.
#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "core/json/field_table.h"

namespace activity_center {

struct ActivityCenterNotificationDto {};

constexpr auto recordFields(records::Of<ActivityCenterNotificationDto>) {
  return records::table<ActivityCenterNotificationDto>("ActivityCenterNotificationDto");
}

std::shared_ptr<ActivityCenterNotificationDto> toActivityCenterNotificationDto(const nlohmann::ordered_json& value);

}  // namespace activity_center
