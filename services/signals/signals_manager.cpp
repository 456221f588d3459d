#include "services/signals/signals_manager.h"

#include "records/signals/node_signals.h"
#include "records/signals/signal_intake.h"

#include "core/events/event_emitter.h"
#include "core/log/log.h"

#include <QByteArray>

#include <array>
#include <cstddef>
#include <string>

namespace {

const vlog::Logger kLog{"signals-manager"};

// The event name of every type, made once rather than per signal.
const std::string& eventNameOf(SignalType type) {
  static const auto names = [] {
    std::array<std::string, SignalTable::kTypes> out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = signalEventName(static_cast<SignalType>(i));
    return out;
  }();
  return names.at(static_cast<std::size_t>(type));
}

}  // namespace

SignalsManager::SignalsManager(std::shared_ptr<EventEmitter> events, const SignalTable& table, QObject* parent)
    : bridge::BridgeObject(parent), m_events(std::move(events)), m_table(table) {}

SignalsManager::~SignalsManager() = default;

void SignalsManager::receiveSignal(const QString& signal) {
  BRIDGE_SLOT {
    const QByteArray text = signal.toUtf8();
    handleSignal(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
  };
}

void SignalsManager::receiveSignalText(std::string_view signalText) {
  BRIDGE_SLOT { handleSignal(signalText); };
}

void SignalsManager::handleSignal(std::string_view text) {
  SignalIntake intake = decodeSignalText(m_table, text);
  // The text is never logged: signal payloads may carry account data.
  switch (intake.outcome) {
    case SignalIntake::Outcome::Skipped:
      ++m_skipped;
      kLog.debug("Skipping unhandled signal type", {{"signalType", intake.typeText}, {"bytes", text.size()}});
      return;
    case SignalIntake::Outcome::Invalid:
      kLog.error("Invalid signal received", {{"signalType", intake.typeText},
                                             {"err", intake.error},
                                             {"line", intake.line},
                                             {"column", intake.column},
                                             {"bytes", text.size()}});
      return;
    case SignalIntake::Outcome::Undecodable:
      kLog.warn("Error decoding signal", {{"err", intake.error}});
      return;
    case SignalIntake::Outcome::Decoded:
      break;
  }
  const SignalType type = intake.record->signalType;
  if (type == SignalType::NodeLogin || type == SignalType::NodeCrashed) logNodeFailure(*intake.record, text.size());
  // The one emission whose name is made at run time: the record's type names it. Its
  // handlers subscribe through the declarations of records/signals/signal_events.h.
  const auto index = static_cast<std::size_t>(type);
  if (!m_routed.at(index)) findRoute(type);
  m_events->emitEvent(m_routes[index], *intake.record);
}

void SignalsManager::findRoute(SignalType type) {
  const auto index = static_cast<std::size_t>(type);
  m_routes[index] = m_events->route(eventNameOf(type));
  m_routed[index] = true;
}

// A failed login and a crashed node are worth an error line of their own; the
// signal is emitted either way. The crash line carries the node's error and the
// size of the text, not the text itself, which can hold account data.
void SignalsManager::logNodeFailure(const Signal& record, std::size_t bytes) {
  const auto* node = dynamic_cast<const signal_records::NodeSignal*>(&record);
  if (!node) return;
  if (record.signalType == SignalType::NodeLogin) {
    if (!node->error.empty()) kLog.error("node.login", {{"error", node->error}});
  } else {
    kLog.error("node.crashed", {{"error", node->error}, {"bytes", bytes}});
  }
}
