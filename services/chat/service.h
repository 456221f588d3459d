// The chat service: one-to-one, group and community chats.
#pragma once

#include <memory>

class EventEmitter;
class ThreadPool;
namespace contacts { class Service; }

namespace chat {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<contacts::Service> contactsService);

  void init();
  // The application controller's tear-down step for this service.
  void destroy();

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<contacts::Service> m_contactsService;
};

}  // namespace chat
