#include "core/events/event_emitter.h"

#include <algorithm>

namespace {

// The table without the id, or null when the id is not in it.
template <class Table, class Id>
std::shared_ptr<const Table> without(const Table& table, const Id& id) {
  auto it = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.id == id; });
  if (it == table.end()) return nullptr;
  auto smaller = std::make_shared<Table>();
  smaller->reserve(table.size() - 1);
  smaller->insert(smaller->end(), table.begin(), it);
  smaller->insert(smaller->end(), it + 1, table.end());
  return smaller;
}

}  // namespace

EventEmitter::EventEmitter() { m_events.reserve(64); }

void EventEmitter::on(std::string_view name, Handler handler) {
  addHandler(name, Uuid::random(), std::move(handler));
}

Uuid EventEmitter::onWithUUID(std::string_view name, Handler handler) {
  Uuid id = Uuid::random();
  addHandler(name, id, std::move(handler));
  return id;
}

Uuid EventEmitter::once(std::string_view name, Handler handler) {
  Uuid id = Uuid::random();
  // The wrapper lives in this emitter's table, so the emitter outlives every run of it.
  addHandler(name, id, [this, eventName = std::string(name), id, handler = std::move(handler)](const Args& args) {
    handler(args);
    removeFrom(eventName, id);
  });
  return id;
}

void EventEmitter::addHandler(std::string_view name, const Uuid& id, Handler handler) {
  auto shared = std::make_shared<const Handler>(std::move(handler));
  auto it = m_events.find(name);
  if (it == m_events.end()) {
    m_events.emplace(std::string(name), std::make_shared<const Table>(Table{Entry{id, std::move(shared)}}));
    return;
  }
  auto grown = std::make_shared<Table>(*it->second);
  auto same = std::find_if(grown->begin(), grown->end(), [&](const Entry& e) { return e.id == id; });
  if (same != grown->end()) {
    same->handler = std::move(shared);
  } else {
    grown->push_back(Entry{id, std::move(shared)});
  }
  it->second = std::move(grown);
}

void EventEmitter::emitEvent(std::string_view name, const Args& args) {
  auto it = m_events.find(name);
  if (it == m_events.end()) return;
  const TablePtr snapshot = it->second;  // keeps every handler of this emission alive
  for (const Entry& entry : *snapshot) (*entry.handler)(args);
}

void EventEmitter::disconnect(const Uuid& id) {
  for (auto& [name, table] : m_events) {
    if (auto smaller = without(*table, id)) table = std::move(smaller);
  }
}

void EventEmitter::removeFrom(std::string_view name, const Uuid& id) {
  auto it = m_events.find(name);
  if (it == m_events.end()) return;
  if (auto smaller = without(*it->second, id)) it->second = std::move(smaller);
}

std::size_t EventEmitter::handlerCount(std::string_view name) const {
  auto it = m_events.find(name);
  return it == m_events.end() ? 0 : it->second->size();
}
