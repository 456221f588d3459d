#include "services/shared_urls/service.h"

#include <utility>

namespace shared_urls {

Service::Service(std::shared_ptr<EventEmitter> events) : m_events(std::move(events)) {}

}  // namespace shared_urls
