// How the chat content's controllers (the chat's and its messages') register their event
// handlers: reading the record and the handler's work both run guarded, so that a failure
// is logged and the rest of the emission goes on.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "core/events/event_subscriptions.h"
#include "core/log/log.h"

namespace chat_content {

inline constexpr vlog::Logger kHandlersLog{"messages-module"};

// A handler's failure stays in the log: the rest of the emission still runs.
template <class F>
void guarded(std::string_view event, F&& body) {
  try {
    body();
  } catch (const std::exception& error) {
    kHandlersLog.error("event handler failed", {{"event", std::string(event)}, {"error", std::string(error.what())}});
  }
}

// Registers a handler of the record type T under an event's name.
template <class T, class F>
void subscribe(EventSubscriptions& subs, std::string_view name, F body) {
  subs.on(name, [name, body](const Args& args) { guarded(name, [&] { body(argsAs<T>(args)); }); });
}
template <class A, class F>
void subscribe(EventSubscriptions& subs, Event<A> event, F body) {
  subscribe<A>(subs, event.name(), std::move(body));
}
// A handler that gets the record as the plain Args: the chat content's services read it
// (ContentServices), so that their stand-ins may carry records of their own.
template <class A, class F>
void subscribeAny(EventSubscriptions& subs, Event<A> event, F body) {
  subscribe<Args>(subs, event.name(), std::move(body));
}

}  // namespace chat_content
