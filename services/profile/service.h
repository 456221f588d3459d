// The profile service: the user's identity (display name, images) and showcase.
#pragma once

#include <memory>

class EventEmitter;
class ThreadPool;
namespace settings { class Service; }

namespace profile {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService);

  void init();
  // The application controller's tear-down step for this service.
  void destroy();

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<settings::Service> m_settingsService;
};

}  // namespace profile
