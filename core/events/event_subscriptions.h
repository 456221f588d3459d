// Holds the event-bus subscriptions of one object and disconnects them all when
// it is destroyed, so no handler outlives the object it captures. Declare it as
// the last member of the subscribing object, so it goes before what the handlers
// use.
//
//   EventSubscriptions m_subscriptions{m_events};
//   m_subscriptions.on(kNodeLoginSignal, [this](const NodeLoginSignal& s) { ... });
#pragma once

#include "core/events/event_emitter.h"

#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class EventSubscriptions {
 public:
  explicit EventSubscriptions(std::shared_ptr<EventEmitter> events);
  ~EventSubscriptions();
  EventSubscriptions(const EventSubscriptions&) = delete;
  EventSubscriptions& operator=(const EventSubscriptions&) = delete;

  Uuid on(std::string_view name, EventEmitter::Handler handler);
  Uuid once(std::string_view name, EventEmitter::Handler handler);

  // A declared event: the handler gets the event's record.
  template <class A, class F>
  Uuid on(Event<A> event, F&& handler) {
    Uuid id = m_events->onWithUUID(event, guardedTyped<A>(std::forward<F>(handler)));
    m_ids.push_back(id);
    return id;
  }
  template <class A, class F>
  Uuid once(Event<A> event, F&& handler) {
    Uuid id = m_events->once(event, guardedTyped<A>(std::forward<F>(handler)));
    m_ids.push_back(id);
    return id;
  }

  // A name made at run time, with a handler of the record type T; an argument of
  // another type is a programming error (std::logic_error out of the emission).
  template <class T, class F>
  Uuid on(std::string_view name, F&& handler) {
    return on(name, EventEmitter::Handler(
                        [h = std::forward<F>(handler)](const Args& args) { h(argsAs<T>(args)); }));
  }
  template <class T, class F>
  Uuid once(std::string_view name, F&& handler) {
    return once(name, EventEmitter::Handler(
                          [h = std::forward<F>(handler)](const Args& args) { h(argsAs<T>(args)); }));
  }

  // Takes over an id subscribed elsewhere.
  void keep(const Uuid& id) { m_ids.push_back(id); }
  void disconnectAll();

  EventEmitter& events() const { return *m_events; }
  std::size_t size() const { return m_ids.size(); }

 private:
  // An emission runs the handlers it started with, also those disconnected meanwhile:
  // each handler first checks that its holder still keeps it, so that an object an
  // earlier handler of the same emission deleted is not reached.
  EventEmitter::Handler guarded(EventEmitter::Handler handler) const;
  template <class A, class F>
  auto guardedTyped(F&& handler) const {
    static_assert(std::is_invocable_v<F&, const A&>, "the handler takes the event's record");
    return [live = std::weak_ptr<const bool>(m_live), h = std::forward<F>(handler)](const A& args) {
      if (!live.expired()) h(args);
    };
  }

  std::shared_ptr<EventEmitter> m_events;
  std::vector<Uuid> m_ids;
  std::shared_ptr<const bool> m_live = std::make_shared<const bool>(true);
};
