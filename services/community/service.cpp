#include "services/community/service.h"

#include <utility>

namespace community {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<chat::Service> chatService,
                 std::shared_ptr<activity_center::Service> activityCenterService,
                 std::shared_ptr<message::Service> messageService)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_chatService(std::move(chatService)),
      m_activityCenterService(std::move(activityCenterService)),
      m_messageService(std::move(messageService)) {}

// Nothing to load yet: the communities arrive with the communities work.
void Service::init() {}

}  // namespace community
