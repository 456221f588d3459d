// A "messages.new" signal of 1,000 messages from its text to its record, beside
// nlohmann::json::parse of the same text: signals per second and bytes per second; and the
// whole intake, from the backend's callback to the record on the event bus (the text
// queued to the main thread, its type read, the record decoded and emitted), at the
// program's default log level (INFO, the console discarding what it is given).
// Target: the intake within 1.3x of the decoder alone (its lines filtered out).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <nlohmann/json.hpp>
#include <spdlog/sinks/null_sink.h>

#include <memory>
#include <string>

#include "bench/messages_new_signal.h"
#include "bench/verdict.h"
#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/log/log_outputs.h"
#include "core/log/log_sinks.h"
#include "core/signals/signal_receivers.h"
#include "records/signals/message_signals.h"
#include "records/signals/signal_table.h"
#include "services/signals/signals_manager.h"

namespace {

const std::string& signalText() {
  static const std::string text =
      bench::messagesNewText("", [](const std::string& n) { return "chat-" + n; });
  return text;
}

using bench::defaultLevelLines;
using bench::quietLines;

void decode() { bench::decodeMessagesNew(signalText()); }

// The intake as the program runs it: the manager is the receiver of the backend's
// callback, and the record arrives once the queued text is handled on this thread.
class Intake {
 public:
  Intake() : m_events(std::make_shared<EventEmitter>()), m_manager(m_events) {
    m_events->on(signalEventName(SignalType::MessagesNew), [this](const Args&) { ++m_arrived; });
    setSignalReceivers(&m_manager, nullptr);
  }
  ~Intake() { clearSignalReceivers(); }

  void run() {
    const long before = m_arrived;
    onBackendSignal(signalText().c_str());
    while (m_arrived == before) QCoreApplication::sendPostedEvents(&m_manager);
  }

 private:
  std::shared_ptr<EventEmitter> m_events;
  SignalsManager m_manager;
  long m_arrived = 0;
};

void count(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(signalText().size()));
}

void MessagesNewToRecord(benchmark::State& state) {
  quietLines();
  for (auto _ : state) decode();
  count(state);
}
BENCHMARK(MessagesNewToRecord);

void NlohmannParseOfTheSameText(benchmark::State& state) {
  const std::string& text = signalText();
  for (auto _ : state) {
    auto tree = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(tree);
  }
  count(state);
}
BENCHMARK(NlohmannParseOfTheSameText);

void IntakeFromCallbackToRecord(benchmark::State& state) {
  defaultLevelLines();
  Intake intake;
  for (auto _ : state) intake.run();
  count(state);
}
BENCHMARK(IntakeFromCallbackToRecord);

void verdicts() {
  Intake intake;
  bench::Run intakeRun = bench::repeated([&] { intake.run(); }, 0.02);
  bench::Run decoderRun = bench::repeated(decode, 0.02);
  const auto medians = bench::interleavedMedians({[&] {
                                                    defaultLevelLines();
                                                    return intakeRun();
                                                  },
                                                  [&] {
                                                    quietLines();
                                                    return decoderRun();
                                                  }},
                                                 21);
  bench::ratioVerdict("messages.new of 1000 messages: intake within 1.3x of the decoder alone",
                      "callback to record", medians[0], "decoder", medians[1], 1.3);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return bench::runWithVerdicts(argc, argv, verdicts);
}
