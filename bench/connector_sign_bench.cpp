// 1,000 "connector.Sign" signals from the backend's C callback to the "ConnectorSign" event
// of the connector service: each text handed to the callback as the backend hands it (the
// text copied and queued to the main thread), the signals manager's slot run from the
// queue (its type read, the record decoded, emitted on the bus), the service's check and
// its event; beside decoding the same 1,000 texts alone, at the program's default log
// level. Target: within 1.5x of the decoder. The road from the manager's intake on, without
// the callback and the queue, is measured as well, for a reader, without a target.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/messages_new_signal.h"
#include "bench/signal_callback_road.h"
#include "bench/verdict.h"
#include "core/events/event_emitter.h"
#include "core/signals/signal_receivers.h"
#include "records/signals/signal_table.h"
#include "services/connector/connector_events.h"
#include "services/connector/service.h"
#include "services/signals/signals_manager.h"

namespace {

constexpr int kSignals = 1000;

const std::vector<std::string>& signalTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
    for (int i = 0; i < kSignals; ++i)
      out.push_back(R"({"type":"connector.Sign","event":{"url":"https://dapp.example","name":"Dapp",)"
                    R"("iconUrl":"https://dapp.example/i.png","requestId":"req-)" +
                    std::to_string(i) +
                    R"(","challenge":"0x6869","address":"0x9858effd232b4033e47d90003d41ec34ecaeda94",)"
                    R"("method":"personal_sign","clientId":"veltrix-test-dapp"}})");
    return out;
  }();
  return texts;
}

void decodeAll() {
  static const SignalDecoder decoder = defaultSignalTable().decoder(SignalType::ConnectorSign);
  for (const std::string& text : signalTexts()) {
    auto record = decoder(SignalType::ConnectorSign, text);
    benchmark::DoNotOptimize(record);
  }
}

// The road as the program runs it: the manager receives the backend's callback, the
// connector service (with a controller attached) hands the record on as "ConnectorSign".
class Road {
 public:
  Road() : m_events(std::make_shared<EventEmitter>()), m_manager(m_events), m_service(m_events, nullptr) {
    m_service.init();
    m_service.setControllerHandler([] {});
    m_events->on(connector::kConnectorSign, [this](const signal_records::ConnectorSignSignal&) { ++m_arrived; });
    setSignalReceivers(&m_manager, nullptr);
  }
  ~Road() { clearSignalReceivers(); }

  // The manager's intake, as the queued call of its slot runs it.
  void run() {
    for (const std::string& text : signalTexts()) m_manager.handleSignal(text);
    if (m_arrived % kSignals != 0) std::abort();
  }
  // The whole road from the backend's callback: each text queued to the main thread first,
  // then the queue run until every event has come.
  void runFromCallback() { bench::deliverThroughCallback(signalTexts(), m_arrived); }

 private:
  std::shared_ptr<EventEmitter> m_events;
  SignalsManager m_manager;
  connector::Service m_service;
  long m_arrived = 0;
};

void DecodeThousandConnectorSign(benchmark::State& state) {
  bench::quietLines();
  for (auto _ : state) decodeAll();
  state.SetItemsProcessed(state.iterations() * kSignals);
}
BENCHMARK(DecodeThousandConnectorSign);

void ThousandConnectorSignToEvents(benchmark::State& state) {
  bench::defaultLevelLines();
  Road road;
  for (auto _ : state) road.run();
  state.SetItemsProcessed(state.iterations() * kSignals);
}
BENCHMARK(ThousandConnectorSignToEvents);

void ThousandConnectorSignFromTheCallback(benchmark::State& state) {
  bench::defaultLevelLines();
  Road road;
  for (auto _ : state) road.runFromCallback();
  state.SetItemsProcessed(state.iterations() * kSignals);
}
BENCHMARK(ThousandConnectorSignFromTheCallback);

void verdicts() {
  Road road;
  const auto medians = bench::roadBesideQuietDecoder([&] { road.runFromCallback(); }, decodeAll);
  bench::ratioVerdict("1000 connector.Sign signals to ConnectorSign events within 1.5x of decoding them alone",
                      "callback to event", medians[0], "decoder", medians[1], 1.5);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return bench::runWithVerdicts(argc, argv, verdicts);
}
