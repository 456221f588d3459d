#include "core/events/event_emitter.h"

#include <algorithm>
#include <optional>

namespace {

// The entries without the id, or none when the id is not among them.
template <class Entries, class Id>
std::optional<Entries> without(const Entries& entries, const Id& id) {
  auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.id == id; });
  if (it == entries.end()) return std::nullopt;
  Entries smaller;
  smaller.reserve(entries.size() - 1);
  smaller.insert(smaller.end(), entries.begin(), it);
  smaller.insert(smaller.end(), it + 1, entries.end());
  return smaller;
}

}  // namespace

EventEmitter::EventEmitter() { m_events.reserve(64); }

EventEmitter::TablePtr EventEmitter::tableOf(std::vector<Entry> entries) {
  auto table = std::make_unique<Table>();
  for (const Entry& entry : entries) {
    if (!entry.recordType) {
      table->allTyped = false;
    } else if (*entry.recordType != typeid(Args)) {
      if (!table->recordType) {
        table->recordType = entry.recordType;
      } else if (*table->recordType != *entry.recordType) {
        table->oneRecordType = false;
      }
    }
  }
  table->entries = std::move(entries);
  return TablePtr(table.release());
}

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
  insert(name, Entry{id, std::make_shared<const Handler>(std::move(handler)), nullptr, nullptr});
}

void EventEmitter::insert(std::string_view name, Entry entry) {
  auto it = m_events.find(name);
  if (it == m_events.end()) {
    std::vector<Entry> entries;
    entries.push_back(std::move(entry));
    m_events.emplace(std::string(name), tableOf(std::move(entries)));
    return;
  }
  std::vector<Entry> grown = it->second->entries;
  auto same = std::find_if(grown.begin(), grown.end(), [&](const Entry& e) { return e.id == entry.id; });
  if (same != grown.end()) {
    *same = std::move(entry);
  } else {
    grown.push_back(std::move(entry));
  }
  it->second = tableOf(std::move(grown));
}

void EventEmitter::emitEvent(std::string_view name, const Args& args) {
  auto it = m_events.find(name);
  if (it == m_events.end()) return;
  emitTo(it->second, args);
}

EventEmitter::Route EventEmitter::route(std::string_view name) {
  auto it = m_events.find(name);
  if (it == m_events.end()) it = m_events.emplace(std::string(name), tableOf({})).first;
  return Route(&it->second);
}

void EventEmitter::emitEvent(const Route& route, const Args& args) {
  if (route.m_table) emitTo(*route.m_table, args);
}

void EventEmitter::emitTo(const TablePtr& table, const Args& args) {
  const TablePtr snapshot = table;  // keeps every handler of this emission alive
  for (const Entry& entry : snapshot->entries) (*entry.handler)(args);
}

void EventEmitter::emitDeclared(std::string_view name, const std::type_info& type, const Args& args) {
  auto it = m_events.find(name);
  if (it == m_events.end()) return;
  emitDeclared(it->second, type, args);
}

void EventEmitter::emitDeclared(const TablePtr& table, const std::type_info& type, const Args& args) {
  const TablePtr snapshot = table;  // keeps every handler of this emission alive
  // The compiler paired the record with the declaration: when every handler takes that
  // record (or the plain Args), none needs to check it again.
  const bool direct = snapshot->allTyped && snapshot->oneRecordType &&
                      (!snapshot->recordType || *snapshot->recordType == type);
  if (direct) {
    for (const Entry& entry : snapshot->entries) (*entry.unchecked)(args);
  } else {
    for (const Entry& entry : snapshot->entries) (*entry.handler)(args);
  }
}

void EventEmitter::disconnect(const Uuid& id) {
  for (auto& [name, table] : m_events) {
    if (auto smaller = without(table->entries, id)) table = tableOf(std::move(*smaller));
  }
}

void EventEmitter::removeFrom(std::string_view name, const Uuid& id) {
  auto it = m_events.find(name);
  if (it == m_events.end()) return;
  if (auto smaller = without(it->second->entries, id)) it->second = tableOf(std::move(*smaller));
}

std::size_t EventEmitter::handlerCount(std::string_view name) const {
  auto it = m_events.find(name);
  return it == m_events.end() ? 0 : it->second->entries.size();
}
