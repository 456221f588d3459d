// Subscribing a handler of the event bus that catches and logs what its body raises,
// so that one bad payload does not keep the event from the handlers after it.
// Programming errors (a record of another type, for one) still reach the emitter.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/events/event_subscriptions.h"
#include "core/log/log.h"

namespace all_tokens {

template <class A, class F>
void onGuarded(EventSubscriptions& subscriptions, Event<A> event, F&& body) {
  subscriptions.on(event, [name = event.name(), body = std::forward<F>(body)](const A& args) {
    try {
      body(args);
    } catch (const std::logic_error&) {
      throw;
    } catch (const std::exception& error) {
      static const vlog::Logger log{"wallet-section-module"};
      log.error("handling an event failed", {{"event", std::string(name)}, {"err", std::string(error.what())}});
    }
  });
}

}  // namespace all_tokens
