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
    return on(event.name(), EventEmitter::typed<A>(std::forward<F>(handler)));
  }
  template <class A, class F>
  Uuid once(Event<A> event, F&& handler) {
    return once(event.name(), EventEmitter::typed<A>(std::forward<F>(handler)));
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

  std::shared_ptr<EventEmitter> m_events;
  std::vector<Uuid> m_ids;
  std::shared_ptr<const bool> m_live = std::make_shared<const bool>(true);
};
