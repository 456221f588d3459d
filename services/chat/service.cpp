#include "services/chat/service.h"

#include <utility>

namespace chat {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<contacts::Service> contactsService)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_contactsService(std::move(contactsService)) {}

// Nothing to load yet: the chats arrive with the chat work.
void Service::init() {}

void Service::destroy() {}

}  // namespace chat
