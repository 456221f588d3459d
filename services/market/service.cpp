#include "services/market/service.h"

#include <utility>

namespace market {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<settings::Service> settingsService)
    : m_events(std::move(events)), m_settingsService(std::move(settingsService)) {}

// Nothing to load yet: market data arrive with the market work.
void Service::init() {}

void Service::destroy() {}

}  // namespace market
