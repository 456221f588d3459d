#include "services/signals/signals_manager.h"

#include "records/signals/node_signals.h"

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/foundation/top_level_member.h"
#include "core/log/log.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>

namespace {

const vlog::Logger kLog{"signals-manager"};

std::optional<SignalType> tryParseSignalType(std::string_view text) {
  try {
    return parseEnum<SignalType>(text);
  } catch (const ValueError&) {
    return std::nullopt;
  }
}

}  // namespace

SignalsManager::SignalsManager(std::shared_ptr<EventEmitter> events, const SignalTable& table, QObject* parent)
    : QObject(parent), m_events(std::move(events)), m_table(table) {}

SignalsManager::~SignalsManager() = default;

void SignalsManager::receiveSignal(const QString& signal) {
  const QByteArray text = signal.toUtf8();
  try {
    handleSignal(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
  } catch (const std::exception& e) {
    kLog.error("signal handler failed", {{"err", e.what()}, {"bytes", text.size()}});
  } catch (...) {
    kLog.error("signal handler failed", {{"err", "unknown error"}, {"bytes", text.size()}});
  }
}

void SignalsManager::handleSignal(std::string_view text) {
  // Only the envelope's own "type" decides; a "type" inside the event does not.
  const std::string typeText = readTopLevelString(text, "type", false).value.value_or("");
  if (!typeText.empty()) {
    std::optional<SignalType> type = tryParseSignalType(typeText);
    if (!type || !m_table.handles(*type)) {
      ++m_skipped;
      kLog.debug("Skipping unhandled signal type", {{"signalType", typeText}, {"bytes", text.size()}});
      return;
    }
  }

  // The text is not logged: signal payloads may carry account data.
  const TopLevelMember checked = readTopLevelString(text, "type", true);
  if (!checked.valid) {
    kLog.error("Invalid signal received",
               {{"signalType", typeText}, {"position", checked.errorByte}, {"bytes", text.size()}});
    return;
  }

  std::shared_ptr<Signal> record;
  try {
    const std::string type = checked.value.value_or("");
    std::optional<SignalType> parsed = tryParseSignalType(type);
    if (!parsed) throw ValueError("Unknown signal received: " + type);
    SignalDecoder decoder = m_table.decoder(*parsed);
    if (!decoder) throw ValueError("Unknown signal received: " + type);
    record = decoder(*parsed, text);
    if (!record) throw ValueError("Unknown signal received: " + type);
  } catch (const VeltrixError& e) {
    kLog.warn("Error decoding signal", {{"err", e.what()}});
    return;
  } catch (const nlohmann::json::exception& e) {
    kLog.warn("Error decoding signal", {{"err", e.what()}});
    return;
  }
  logNodeFailure(*record, text.size());
  m_events->emitEvent(signalEventName(record->signalType), *record);
}

// A failed login and a crashed node are worth an error line of their own; the
// signal is emitted either way. The crash line carries the node's error and the
// size of the text, not the text itself, which can hold account data.
void SignalsManager::logNodeFailure(const Signal& record, std::size_t bytes) {
  if (record.signalType != SignalType::NodeLogin && record.signalType != SignalType::NodeCrashed) return;
  const auto* node = dynamic_cast<const signal_records::NodeSignal*>(&record);
  if (!node) return;
  if (record.signalType == SignalType::NodeLogin) {
    if (!node->error.empty()) kLog.error("node.login", {{"error", node->error}});
  } else {
    kLog.error("node.crashed", {{"error", node->error}, {"bytes", bytes}});
  }
}
