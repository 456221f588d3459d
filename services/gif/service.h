// The GIF service: GIF search, recent and favourite GIFs.
#pragma once

#include <memory>

class EventEmitter;
class ThreadPool;
namespace settings { class Service; }

namespace gif {

class Service {
 public:
  Service(std::shared_ptr<settings::Service> settingsService, std::shared_ptr<EventEmitter> events,
          std::shared_ptr<ThreadPool> threadpool);

 private:
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
};

}  // namespace gif
