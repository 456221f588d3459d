#include "services/activity_center/service.h"

#include <utility>

namespace activity_center {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<chat::Service> chatService)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_chatService(std::move(chatService)) {}

// Nothing to load yet: the notifications arrive with the activity center work.
void Service::init() {}

void Service::destroy() {}

}  // namespace activity_center
