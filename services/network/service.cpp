#include "services/network/service.h"

#include <utility>

#include "core/log/log.h"

namespace network {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<settings::Service> settingsService)
    : m_events(std::move(events)), m_settingsService(std::move(settingsService)) {}

// Nothing to load yet: the networks arrive with the network work.
void Service::init() {}

std::optional<std::int64_t> Service::resolveAppNetwork() const {
  static const vlog::Logger log{"network-service"};
  log.warn("the app network cannot be resolved");
  return std::nullopt;
}

}  // namespace network
