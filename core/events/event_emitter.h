// The application's event bus: event names map to ordered tables of handlers,
// each under a random UUID. Everything happens on the main thread; there is no
// lock.
//
//   events->on("wallet:accountSaved", [](const Args& a) { ... });
//   Uuid id = events->onWithUUID("signal:node.login", handler);
//   events->emitEvent("wallet:accountSaved", AccountSavedArgs{...});
//   events->disconnect(id);
//
// Subscribers that capture an object keep their ids in an EventSubscriptions
// holder, which disconnects them when the object goes.
//
// An emission runs a snapshot of the name's handlers in subscription order:
// handlers added during it first run at the next emission, handlers removed
// during it still run in this one. The first handler that throws ends the
// emission and its exception reaches the caller of emitEvent unchanged.
// (The operation is emitEvent because Qt defines `emit` as a macro.)
#pragma once

#include "core/events/args.h"
#include "core/utils/uuid.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class EventEmitter {
 public:
  using Handler = std::function<void(const Args&)>;

  EventEmitter();
  EventEmitter(const EventEmitter&) = delete;
  EventEmitter& operator=(const EventEmitter&) = delete;

  void on(std::string_view name, Handler handler);
  Uuid onWithUUID(std::string_view name, Handler handler);
  // Runs the handler at the next emission of the name, then removes it; a handler
  // that throws stays subscribed and runs again at the following emission. The id
  // lets a holder drop it before it has run.
  Uuid once(std::string_view name, Handler handler);

  void emitEvent(std::string_view name, const Args& args);
  // Removes the id under every name; an unknown id changes nothing.
  void disconnect(const Uuid& id);

  // The insert step of the subscribe operations: a known id keeps its place and
  // gets the new handler, a new id goes to the end.
  void addHandler(std::string_view name, const Uuid& id, Handler handler);

  // Number of handlers under the name (0 for a name never subscribed).
  std::size_t handlerCount(std::string_view name) const;

 private:
  struct Entry {
    Uuid id;
    std::shared_ptr<const Handler> handler;
  };
  // A table is never changed once published: a change builds a new one, so an
  // emission only takes a reference to the current table as its snapshot.
  using Table = std::vector<Entry>;
  using TablePtr = std::shared_ptr<const Table>;

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept {
      return std::hash<std::string_view>{}(name);
    }
  };

  void removeFrom(std::string_view name, const Uuid& id);

  std::unordered_map<std::string, TablePtr, NameHash, std::equal_to<>> m_events;
};
