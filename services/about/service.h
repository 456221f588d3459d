// The about service: the program's version and update checks.
#pragma once

#include <memory>

class EventEmitter;
class ThreadPool;

namespace about {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool);

  void init();
  // The application controller's tear-down step for this service.
  void destroy();

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
};

}  // namespace about
