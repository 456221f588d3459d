// The community service: communities, their channels, members and requests.
#pragma once

#include <memory>
#include <string>

class EventEmitter;
class ThreadPool;
namespace activity_center { class Service; }
namespace chat { class Service; }
namespace message { class Service; }

namespace community {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<chat::Service> chatService,
          std::shared_ptr<activity_center::Service> activityCenterService,
          std::shared_ptr<message::Service> messageService);

  void init();

  // Deletes a channel of the community; "communityChannelDeleted" follows.
  void deleteCommunityChat(const std::string& communityId, const std::string& chatId);

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<chat::Service> m_chatService;
  std::shared_ptr<activity_center::Service> m_activityCenterService;
  std::shared_ptr<message::Service> m_messageService;
};

}  // namespace community
