#include "services/gif/service.h"

#include <utility>

namespace gif {

Service::Service(std::shared_ptr<settings::Service> settingsService, std::shared_ptr<EventEmitter> events,
                 std::shared_ptr<ThreadPool> threadpool)
    : m_settingsService(std::move(settingsService)),
      m_events(std::move(events)),
      m_threadpool(std::move(threadpool)) {}

}  // namespace gif
