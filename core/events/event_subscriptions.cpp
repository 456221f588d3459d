#include "core/events/event_subscriptions.h"

EventSubscriptions::EventSubscriptions(std::shared_ptr<EventEmitter> events) : m_events(std::move(events)) {}

EventSubscriptions::~EventSubscriptions() { disconnectAll(); }

Uuid EventSubscriptions::on(std::string_view name, EventEmitter::Handler handler) {
  Uuid id = m_events->onWithUUID(name, std::move(handler));
  m_ids.push_back(id);
  return id;
}

Uuid EventSubscriptions::once(std::string_view name, EventEmitter::Handler handler) {
  Uuid id = m_events->once(name, std::move(handler));
  m_ids.push_back(id);
  return id;
}

void EventSubscriptions::disconnectAll() {
  for (const Uuid& id : m_ids) m_events->disconnect(id);
  m_ids.clear();
}
