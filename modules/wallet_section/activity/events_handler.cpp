/*
 * Takes wallet signals from the event emitter and hands each accepted one, parsed as JSON, to the
 * handler registered for its type.
 */
#include "modules/wallet_section/activity/events_handler.h"

#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "records/signals/signal_events.h"
#include "records/signals/wallet_signal.h"

namespace wallet_activity {

namespace {

constexpr vlog::Logger kLog("");

}  // namespace

EventsHandler::EventsHandler(std::shared_ptr<EventEmitter> events, QObject* parent)
    : BridgeObject(parent), m_subscriptions(std::move(events)) {
  m_subscriptions.on(signal_records::kWalletSignal,
                     [this](const signal_records::WalletSignal& signal) { dispatchWalletSignal(signal); });
}

EventsHandler::~EventsHandler() = default;

void EventsHandler::disconnect() { m_subscriptions.disconnectAll(); }

void EventsHandler::dispatchWalletSignal(const signal_records::WalletSignal& signal) {
  // With sessionId 7 a signal must carry 7; with no session it must carry -1. A signal without a
  // request id is dropped either way.
  if (!signal.requestId || *signal.requestId != requestId()) return;
  const auto found = m_handlers.find(signal.eventType);
  if (found == m_handlers.end()) return;
  // One bad message stops only its own delivery; the message itself is not logged.
  try {
    // Parsing and handling share the try, so malformed JSON and a throwing handler end in the same
    // log entry.
    found->second(nlohmann::ordered_json::parse(signal.message));
  } catch (const std::exception& error) {
    kLog.error("error handling activity event", {{"eventType", signal.eventType}, {"error", std::string(error.what())}});
  }
}

}  // namespace wallet_activity
