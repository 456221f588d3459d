#include "services/network/service.h"

#include <utility>

namespace network {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<settings::Service> settingsService)
    : m_events(std::move(events)), m_settingsService(std::move(settingsService)) {}

// Nothing to load yet: the networks arrive with the network work.
void Service::init() {}

}  // namespace network
