#include "services/mailservers/service.h"

#include <utility>

namespace mailservers {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<node_configuration::Service> nodeConfigurationService)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_settingsService(std::move(settingsService)),
      m_nodeConfigurationService(std::move(nodeConfigurationService)) {}

// Nothing to load yet: the mailservers arrive with the node work.
void Service::init() {}

void Service::destroy() {}

}  // namespace mailservers
