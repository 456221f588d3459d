// The activity center service: the notifications of the activity center.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class EventEmitter;
class ThreadPool;
namespace chat { class Service; }

namespace activity_center {

struct ActivityCenterNotificationDto;

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<chat::Service> chatService);

  void init();
  // The application controller's tear-down step for this service.
  void destroy();

  // The first notification of a community's ownership handed to the user (type 13) for
  // that community on the first page of at most 20 that the center's filter gives, or
  // none (also when the backend cannot be asked). The look-up reads a page of its own:
  // the page the center shows, and where its paging goes on, stay as they are.
  std::shared_ptr<const ActivityCenterNotificationDto> getNotificationForTypeAndCommunityId(
      const std::string& communityId) const;

  // The notification types the center lists (none: all) and which of them by read state.
  void setFilter(std::vector<std::int64_t> activityTypes, std::int64_t readType);

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<chat::Service> m_chatService;
  std::vector<std::int64_t> m_activityTypes;
  std::int64_t m_readType = 3;
};

}  // namespace activity_center
