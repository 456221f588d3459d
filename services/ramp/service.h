// The on-ramp service: the providers that sell crypto.
#pragma once

#include <memory>

class EventEmitter;
class ThreadPool;

namespace ramp {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool);
  // The application controller's tear-down step for this service.
  void destroy();

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
};

}  // namespace ramp
