#include "core/events/event_subscriptions.h"

EventSubscriptions::EventSubscriptions(std::shared_ptr<EventEmitter> events) : m_events(std::move(events)) {}

EventSubscriptions::~EventSubscriptions() { disconnectAll(); }

EventEmitter::Handler EventSubscriptions::guarded(EventEmitter::Handler handler) const {
  return [live = std::weak_ptr<const bool>(m_live), handler = std::move(handler)](const Args& args) {
    if (!live.expired()) handler(args);
  };
}

Uuid EventSubscriptions::on(std::string_view name, EventEmitter::Handler handler) {
  Uuid id = m_events->onWithUUID(name, guarded(std::move(handler)));
  m_ids.push_back(id);
  return id;
}

Uuid EventSubscriptions::once(std::string_view name, EventEmitter::Handler handler) {
  Uuid id = m_events->once(name, guarded(std::move(handler)));
  m_ids.push_back(id);
  return id;
}

void EventSubscriptions::disconnectAll() {
  for (const Uuid& id : m_ids) m_events->disconnect(id);
  m_ids.clear();
  // Handlers already on their way in an emission find their token gone; later
  // subscriptions get a new one.
  m_live = std::make_shared<const bool>(true);
}
