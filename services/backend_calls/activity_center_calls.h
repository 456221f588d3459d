// Backend calls of the activity center: notification pages and counts, and the
// hand-over of notifications that other backend replies carry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/events/args.h"
#include "core/events/event.h"
#include "core/json/field_table.h"

class EventEmitter;

namespace records::rpc {
struct RpcResponse;
}

namespace backend_calls {

// The notification types to count (numbers of ActivityCenterNotificationType)
// and the number of an ActivityCenterReadType.
struct ActivityCenterCountRequest {
  std::vector<std::int64_t> activityTypes;
  std::int64_t readType = 0;
};

constexpr auto recordFields(records::Of<ActivityCenterCountRequest>) {
  using R = ActivityCenterCountRequest;
  return records::table<R>("ActivityCenterCountRequest", records::field("activityTypes", &R::activityTypes),
                           records::field("readType", &R::readType));
}

// One page of notifications: from `cursor` ("" for the first page), at most `limit`.
struct ActivityCenterNotificationsRequest {
  std::string cursor;
  std::int64_t limit = 0;
  std::vector<std::int64_t> activityTypes;
  std::int64_t readType = 0;
};

constexpr auto recordFields(records::Of<ActivityCenterNotificationsRequest>) {
  using R = ActivityCenterNotificationsRequest;
  return records::table<R>("ActivityCenterNotificationsRequest", records::field("cursor", &R::cursor),
                           records::field("limit", &R::limit), records::field("activityTypes", &R::activityTypes),
                           records::field("readType", &R::readType));
}

// "zephelext_activityCenterNotificationsCount" with [request]; a null request is
// sent as [null].
records::rpc::RpcResponse getActivityCenterNotificationsCount(
    const std::shared_ptr<ActivityCenterCountRequest>& request);

// "zephelext_activityCenterNotifications" with [request]; the reply carries
// "notifications" and "cursor". A null request is sent as [null].
records::rpc::RpcResponse getActivityCenterNotifications(
    const std::shared_ptr<ActivityCenterNotificationsRequest>& request);

// The name of the event that carries notifications found in a backend reply.

// The notification objects as the backend sent them (a JSON array).
struct RawActivityCenterNotificationsArgs : Args {
  explicit RawActivityCenterNotificationsArgs(std::shared_ptr<const nlohmann::ordered_json> array)
      : notifications(std::move(array)) {}
  std::shared_ptr<const nlohmann::ordered_json> notifications;
};

// Emits kRawActivityCenterNotificationsEvent once when the reply is a JSON array
// or an object whose "notifications" member is one; any other reply (null, an
// object without that array, a scalar) emits nothing. A handler's error reaches
// the caller.
void parseRawActivityCenterNotifications(EventEmitter& events, const nlohmann::ordered_json& reply);

inline constexpr Event<RawActivityCenterNotificationsArgs> kRawActivityCenterNotificationsEvent{
    "parseRawActivityCenterNotifications"};

}  // namespace backend_calls
