// The activity center service: the notifications of the activity center.
#pragma once

#include <memory>

class EventEmitter;
class ThreadPool;
namespace chat { class Service; }

namespace activity_center {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<chat::Service> chatService);

  void init();
  // The application controller's tear-down step for this service.
  void destroy();

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<chat::Service> m_chatService;
};

}  // namespace activity_center
