// Turns backend signal texts into records on the event bus. The backend callback
// queues each text to the main thread, where the manager takes it as a view
// (receiveSignalText; receiveSignal for other callers); it skips a signal whose
// first `"type":"` text names no type before the rest is read, decodes the others
// by their envelope's type in one pass over the text (records/signals/
// signal_intake.h) and emits the record under "signal:" + the type's text. Handlers
// subscribe through the signal's declaration (records/signals/signal_events.h):
//
//   m_subscriptions.on(signal_records::kDiscoveryStartedSignal, [this](const Signal& s) { ... });
#pragma once

#include "core/events/event_emitter.h"
#include "core/signals/backend_signal_sink.h"
#include "qml_bridge/bridge_object.h"
#include "records/signals/signal_table.h"

#include <QString>

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

class SignalsManager : public bridge::BridgeObject, public BackendSignalSink {
  Q_OBJECT
 public:
  explicit SignalsManager(std::shared_ptr<EventEmitter> events, const SignalTable& table = defaultSignalTable(),
                          QObject* parent = nullptr);
  ~SignalsManager() override;

  const std::shared_ptr<EventEmitter>& events() const { return m_events; }

  // The work of receiveSignal on a UTF-8 text. Errors of the event's handlers
  // pass out of here.
  void handleSignal(std::string_view signalText);

  // The backend callback's way in (core/signals/backend_signal_sink.h): the work of
  // receiveSignal on the text as the callback lends it, under the boundary guard.
  void receiveSignalText(std::string_view signalText) override;

  // Signals skipped because their type is not handled, since construction.
  std::size_t skippedSignals() const { return m_skipped; }

 public slots:
  // Entry point of a queued call of the signal's text; the text is read as its UTF-8
  // bytes. It runs under the boundary guard: an error of an event handler ends there,
  // reported. The backend callback's texts come through receiveSignalText instead.
  void receiveSignal(const QString& signal);

 private:
  // For a node.login or node.crashed record.
  void logNodeFailure(const Signal& record, std::size_t bytes);
  // Finds the bus's route of a type's event, at the type's first emission.
  void findRoute(SignalType type);
  std::shared_ptr<EventEmitter> m_events;
  SignalTable m_table;
  std::array<EventEmitter::Route, SignalTable::kTypes> m_routes;
  std::array<bool, SignalTable::kTypes> m_routed{};
  std::size_t m_skipped = 0;
};
