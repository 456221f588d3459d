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
// An emitter that sends one name often finds its place once, as a route, and emits
// through it: the emission then skips hashing and comparing the name. A route holds
// the same handlers the name does at every moment and stays valid as long as the
// bus does.
//
//   const auto route = events->route(kAccountSaved);
//   events->emitEvent(route, AccountSavedArgs{...});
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

 private:
  struct Entry {
    Uuid id;
    // Checks the record's type before the handler reads it: for plain-name emissions.
    std::shared_ptr<const Handler> handler;
    // A handler subscribed through a declaration: its record type (null for a
    // plain-name subscription) and the same handler without the check, for
    // emissions through a declaration of that type, whose record the compiler checked.
    const std::type_info* recordType = nullptr;
    std::shared_ptr<const Handler> unchecked;
  };
  // A table is never changed once published: a change builds a new one, so an
  // emission only takes a reference to the current table as its snapshot. With each
  // table it keeps whether every handler was subscribed through a declaration of one
  // record type (handlers of the plain Args aside), so that a declared emission checks
  // its record once rather than in each handler.
  struct Table {
    std::vector<Entry> entries;
    bool allTyped = true;
    bool oneRecordType = true;
    const std::type_info* recordType = nullptr;  // the one type other than Args, if any
    // The name's place and the emissions running over the table: the owners counted
    // by TablePtr.
    mutable std::size_t owners = 0;
  };
  // A table shared by its name's place in the bus and by the emissions that run it, as
  // a shared_ptr would share it, but counted with plain arithmetic: the bus belongs to
  // the main thread alone, and the two locked operations a shared_ptr's copy takes were
  // the largest part of an emission's own cost.
  class TablePtr {
   public:
    TablePtr() = default;
    explicit TablePtr(const Table* table) noexcept : m_table(table) {
      if (m_table) ++m_table->owners;
    }
    TablePtr(const TablePtr& other) noexcept : TablePtr(other.m_table) {}
    TablePtr(TablePtr&& other) noexcept : m_table(std::exchange(other.m_table, nullptr)) {}
    TablePtr& operator=(TablePtr other) noexcept {
      std::swap(m_table, other.m_table);
      return *this;
    }
    ~TablePtr() {
      if (m_table && --m_table->owners == 0) delete m_table;
    }
    const Table* operator->() const noexcept { return m_table; }
    const Table& operator*() const noexcept { return *m_table; }

   private:
    const Table* m_table = nullptr;
  };

 public:

  // The place of a name in the bus (see the top of this file); a default route leads
  // nowhere and emits to no one.
  class Route {
   public:
    Route() = default;

   private:
    friend class EventEmitter;
    explicit Route(const TablePtr* table) : m_table(table) {}
    const TablePtr* m_table = nullptr;
  };
  // A route of a declared event, which takes only the event's record, as the
  // declaration does.
  template <class A>
  class DeclaredRoute {
   public:
    DeclaredRoute() = default;

   private:
    friend class EventEmitter;
    explicit DeclaredRoute(Route route) : m_route(route) {}
    Route m_route;
  };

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
  // The name's route; a name without handlers yet gets an empty table of its own, so
  // that handlers subscribed later are reached through the route too.
  Route route(std::string_view name);
  void emitEvent(const Route& route, const Args& args);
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
    emitDeclared(event.name(), typeid(A), static_cast<const Args&>(args));
  }
  template <class A, class D>
  void emitEvent(Event<A> event, const D& args) = delete;
  template <class A>
  DeclaredRoute<A> route(Event<A> event) {
    return DeclaredRoute<A>(route(event.name()));
  }
  template <class A, class D>
    requires std::derived_from<D, A>
  void emitEvent(const DeclaredRoute<A>& route, const D& args) {
    if (route.m_route.m_table) emitDeclared(*route.m_route.m_table, typeid(A), static_cast<const Args&>(args));
  }
  template <class A, class D>
  void emitEvent(const DeclaredRoute<A>& route, const D& args) = delete;

  template <class A, class F>
  void on(Event<A> event, F&& handler) {
    addTyped<A>(event.name(), Uuid::random(), std::forward<F>(handler));
  }
  template <class A, class F>
  Uuid onWithUUID(Event<A> event, F&& handler) {
    Uuid id = Uuid::random();
    addTyped<A>(event.name(), id, std::forward<F>(handler));
    return id;
  }
  template <class A, class F>
  Uuid once(Event<A> event, F&& handler) {
    Uuid id = Uuid::random();
    // The wrapper lives in this emitter's table, so the emitter outlives every run of it.
    addTyped<A>(event.name(), id,
                [this, eventName = std::string(event.name()), id, h = std::forward<F>(handler)](const A& args) {
                  h(args);
                  removeFrom(eventName, id);
                });
    return id;
  }
  template <class A, class F>
  void addHandler(Event<A> event, const Uuid& id, F&& handler) {
    addTyped<A>(event.name(), id, std::forward<F>(handler));
  }
  template <class A>
  std::size_t handlerCount(Event<A> event) const {
    return handlerCount(event.name());
  }

 private:
  // Subscribes a handler of the record type A. A plain Args record needs no cast. For
  // plain-name emissions a record of exactly the type A is recognised by its type
  // alone, and any other reaches the handler through argsAs, which takes a derived
  // record and still catches a record of another type.
  template <class A, class F>
  void addTyped(std::string_view name, const Uuid& id, F&& handler) {
    static_assert(std::is_base_of_v<Args, A>, "an event's record derives from Args");
    static_assert(std::is_invocable_v<F&, const A&>, "the handler takes the event's record");
    if constexpr (std::is_same_v<A, Args>) {
      auto shared = std::make_shared<const Handler>(std::forward<F>(handler));
      insert(name, Entry{id, shared, &typeid(Args), shared});
    } else {
      auto body = std::make_shared<std::decay_t<F>>(std::forward<F>(handler));
      auto checked = std::make_shared<const Handler>([body](const Args& args) {
        if (typeid(args) == typeid(A)) {
          (*body)(static_cast<const A&>(args));
        } else {
          (*body)(argsAs<A>(args));
        }
      });
      auto unchecked =
          std::make_shared<const Handler>([body](const Args& args) { (*body)(static_cast<const A&>(args)); });
      insert(name, Entry{id, std::move(checked), &typeid(A), std::move(unchecked)});
    }
  }
  // The emission through a declaration whose record type is `type`.
  void emitDeclared(std::string_view name, const std::type_info& type, const Args& args);
  // The same on a name's table as found. A name's place in m_events never moves (the
  // map's nodes stay where they are and no name is ever erased), which routes rely on.
  static void emitDeclared(const TablePtr& table, const std::type_info& type, const Args& args);
  static void emitTo(const TablePtr& table, const Args& args);
  void insert(std::string_view name, Entry entry);
  static TablePtr tableOf(std::vector<Entry> entries);

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept {
      return std::hash<std::string_view>{}(name);
    }
  };

  void removeFrom(std::string_view name, const Uuid& id);

  std::unordered_map<std::string, TablePtr, NameHash, std::equal_to<>> m_events;
};
