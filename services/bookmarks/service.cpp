#include "services/bookmarks/service.h"

#include <utility>

namespace bookmarks {

Service::Service(std::shared_ptr<EventEmitter> events) : m_events(std::move(events)) {}

// Nothing to load yet: the bookmarks arrive with the browser work.
void Service::init() {}

}  // namespace bookmarks
