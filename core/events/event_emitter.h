// The application's event bus: event names map to ordered tables of handlers,
// each under a random UUID. Everything happens on the main thread; there is no
// lock.
//
//   events->on(kAccountSaved, [](const AccountSavedArgs& a) { ... });
//   Uuid id = events->onWithUUID(kNodeLoginSignal, handler);
//   events->emitEvent(kAccountSaved, AccountSavedArgs{...});
//   events->disconnect(id);
//
// Events are declared once with their record type (core/events/event.h) and
// emitted and subscribed through the declaration: an emission with another record
// does not compile, and a handler gets its record typed. The forms taking a plain
// name are for names made at run time (the backend signals' intake) and for the
// bus's own tests.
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
#include "core/events/event.h"
#include "core/utils/uuid.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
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

  // The declared forms. The emission takes only the event's record or a type
  // derived from it; any other record is refused by the deleted overload below.
  template <class A, class D>
    requires std::derived_from<D, A>
  void emitEvent(Event<A> event, const D& args) {
    emitEvent(event.name(), static_cast<const Args&>(args));
  }
  template <class A, class D>
  void emitEvent(Event<A> event, const D& args) = delete;

  template <class A, class F>
  void on(Event<A> event, F&& handler) {
    on(event.name(), typed<A>(std::forward<F>(handler)));
  }
  template <class A, class F>
  Uuid onWithUUID(Event<A> event, F&& handler) {
    return onWithUUID(event.name(), typed<A>(std::forward<F>(handler)));
  }
  template <class A, class F>
  Uuid once(Event<A> event, F&& handler) {
    return once(event.name(), typed<A>(std::forward<F>(handler)));
  }
  template <class A, class F>
  void addHandler(Event<A> event, const Uuid& id, F&& handler) {
    addHandler(event.name(), id, typed<A>(std::forward<F>(handler)));
  }
  template <class A>
  std::size_t handlerCount(Event<A> event) const {
    return handlerCount(event.name());
  }

  // A handler of the record type A as a handler of the bus. A plain Args record
  // needs no cast; a record of exactly the type A is recognised by its type alone;
  // any other reaches the handler through argsAs, which takes a derived record and
  // still catches a record of another type emitted through a plain-name form.
  template <class A, class F>
  static Handler typed(F&& handler) {
    static_assert(std::is_base_of_v<Args, A>, "an event's record derives from Args");
    static_assert(std::is_invocable_v<F&, const A&>, "the handler takes the event's record");
    if constexpr (std::is_same_v<A, Args>) {
      return Handler(std::forward<F>(handler));
    } else {
      return Handler([h = std::forward<F>(handler)](const Args& args) {
        if (typeid(args) == typeid(A)) {
          h(static_cast<const A&>(args));
        } else {
          h(argsAs<A>(args));
        }
      });
    }
  }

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
