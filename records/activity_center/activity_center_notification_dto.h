// An activity center notification as the "messages.new" signal carries it, shared by
// reference and read by the record reader's own rules. The activity center service
// extends it with its fields.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/json/field_table.h"

namespace activity_center {

// What the community service reads of a notification: a request to join (type 8) and
// its outcome (membership status 3 declined), a community's ownership handed over (13).
struct ActivityCenterNotificationDto {
  std::string id;
  std::string communityId;
  std::int64_t membershipStatus = 0;
  std::string author;
  std::int64_t notificationType = 0;
};

constexpr auto recordFields(records::Of<ActivityCenterNotificationDto>) {
  using R = ActivityCenterNotificationDto;
  return records::table<R>("ActivityCenterNotificationDto", records::field("id", &R::id),
                           records::field("communityId", &R::communityId),
                           records::field("membershipStatus", &R::membershipStatus),
                           records::field("author", &R::author), records::field("notificationType", &R::notificationType));
}

std::shared_ptr<ActivityCenterNotificationDto> toActivityCenterNotificationDto(const nlohmann::ordered_json& value);

}  // namespace activity_center
