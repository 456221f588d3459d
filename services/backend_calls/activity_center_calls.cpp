/*
 * Asks the backend for activity center counts and pages, and passes notifications found in other
 * replies on as an event. Both requests wrap one record in a parameter array.
 */
#include "services/backend_calls/activity_center_calls.h"

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "core/json/json_tree.h"
#include "core/rpc/rpc_response.h"

namespace backend_calls {

namespace {

using Json = nlohmann::ordered_json;

void emitNotifications(EventEmitter& events, const Json& array) {
  // The array is copied into shared ownership, so a handler may keep the pointer after the reply
  // is gone.
  const RawActivityCenterNotificationsArgs args(std::make_shared<const Json>(array));
  events.emitEvent(kRawActivityCenterNotificationsEvent, args);
}

}  // namespace

records::rpc::RpcResponse getActivityCenterNotificationsCount(
    const std::shared_ptr<ActivityCenterCountRequest>& request) {
  return callPrivateRPC(messengerMethodName("activityCenterNotificationsCount"),
                        Json::array({records::toTree(request)}));
}

records::rpc::RpcResponse getActivityCenterNotifications(
    const std::shared_ptr<ActivityCenterNotificationsRequest>& request) {
  return callPrivateRPC(messengerMethodName("activityCenterNotifications"), Json::array({records::toTree(request)}));
}

void parseRawActivityCenterNotifications(EventEmitter& events, const Json& reply) {
  if (reply.is_array()) {
    emitNotifications(events, reply);
    return;
  }
  if (!reply.is_object()) return;
  const auto found = reply.find("notifications");
  // A missing member is ruled out before the iterator is dereferenced, and a member that is null
  // or no array emits nothing.
  if (found != reply.end() && found->is_array()) emitNotifications(events, *found);
}

}  // namespace backend_calls
