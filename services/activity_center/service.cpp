#include "services/activity_center/service.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <utility>

#include "core/log/log.h"
#include "records/activity_center/activity_center_notifications_response.h"
#include "core/rpc/rpc_response.h"
#include "services/backend_calls/activity_center_calls.h"

namespace activity_center {

namespace {

const vlog::Logger kLog{"activity-center-service"};

constexpr std::int64_t kOwnershipReceivedType = 13;
constexpr std::int64_t kLookupPageSize = 20;

}  // namespace

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<chat::Service> chatService)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_chatService(std::move(chatService)) {}

// Nothing to load yet: the notifications arrive with the activity center work.
void Service::init() {}

void Service::destroy() {}

void Service::setFilter(std::vector<std::int64_t> activityTypes, std::int64_t readType) {
  m_activityTypes = std::move(activityTypes);
  m_readType = readType;
}

std::shared_ptr<const ActivityCenterNotificationDto> Service::getNotificationForTypeAndCommunityId(
    const std::string& communityId) const {
  try {
    auto request = std::make_shared<backend_calls::ActivityCenterNotificationsRequest>();
    request->cursor = "";
    request->limit = kLookupPageSize;
    request->activityTypes = m_activityTypes;
    request->readType = m_readType;
    const auto page = toActivityCenterNotificationsResponse(backend_calls::getActivityCenterNotifications(request).result);
    for (const auto& notification : page.notifications)
      if (notification && notification->notificationType == kOwnershipReceivedType &&
          notification->communityId == communityId)
        return notification;
  } catch (const std::exception& error) {
    kLog.error("Error getting the activity center notifications", {{"msg", error.what()}});
  }
  return nullptr;
}

}  // namespace activity_center
