// 1,000 "connector.sendRequestAccounts" signals from the backend's C callback to the
// connector controller's `connectRequested`: each text handed to the callback as the
// backend hands it (the text copied and queued to the main thread), the signals manager's
// slot run from the queue (its type read, the record decoded, emitted on the bus), handed
// on by the connector service, its payload written and the Qt signal emitted; beside
// decoding the same 1,000 texts alone, at the program's default log level. Target: within
// 1.5x of the decoder. The road from the manager's intake on, without the callback and the
// queue, is measured as well, for a reader, without a target.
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
#include "modules/wallet_section/dapp_connection/controller.h"
#include "services/connector/service.h"
#include "services/signals/signals_manager.h"

namespace {

constexpr int kSignals = 1000;

const std::vector<std::string>& signalTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
    for (int i = 0; i < kSignals; ++i)
      out.push_back(R"({"type":"connector.sendRequestAccounts","event":{"url":"https://dapp.example",)"
                    R"("name":"Dapp","iconUrl":"https://dapp.example/i.png","requestId":"req-)" +
                    std::to_string(i) + R"(","clientId":"veltrix-test-dapp"}})");
    return out;
  }();
  return texts;
}

void decodeAll() {
  static const SignalDecoder decoder = defaultSignalTable().decoder(SignalType::ConnectorSendRequestAccounts);
  for (const std::string& text : signalTexts()) {
    auto record = decoder(SignalType::ConnectorSendRequestAccounts, text);
    benchmark::DoNotOptimize(record);
  }
}

// The road as the program runs it: the manager receives the backend's callback, the
// connector service hands the record on, the controller tells QML.
class Road {
 public:
  Road()
      : m_events(std::make_shared<EventEmitter>()),
        m_manager(m_events),
        m_service(std::make_shared<connector::Service>(m_events, nullptr)) {
    m_service->init();
    m_controller = std::make_unique<dapps_connector::Controller>(m_service, m_events);
    QObject::connect(m_controller.get(), &dapps_connector::Controller::connectRequested,
                     [this](const QString&, const QString&) { ++m_arrived; });
    setSignalReceivers(&m_manager, nullptr);
  }
  ~Road() { clearSignalReceivers(); }

  // The manager's intake, as the queued call of its slot runs it.
  void run() {
    for (const std::string& text : signalTexts()) m_manager.handleSignal(text);
    if (m_arrived % kSignals != 0) std::abort();
  }
  // The whole road from the backend's callback: each text queued to the main thread first,
  // then the queue run until every request has reached the controller's signal.
  void runFromCallback() { bench::deliverThroughCallback(signalTexts(), m_arrived); }

 private:
  std::shared_ptr<EventEmitter> m_events;
  SignalsManager m_manager;
  std::shared_ptr<connector::Service> m_service;
  std::unique_ptr<dapps_connector::Controller> m_controller;
  long m_arrived = 0;
};

void DecodeThousandConnectRequests(benchmark::State& state) {
  bench::quietLines();
  for (auto _ : state) decodeAll();
  state.SetItemsProcessed(state.iterations() * kSignals);
}
BENCHMARK(DecodeThousandConnectRequests);

// The road from the manager's intake on, and the whole road from the callback.
void ThousandConnectRequests(benchmark::State& state, void (Road::*run)()) {
  bench::defaultLevelLines();
  Road road;
  for (auto _ : state) (road.*run)();
  state.SetItemsProcessed(state.iterations() * kSignals);
}
BENCHMARK_CAPTURE(ThousandConnectRequests, IntakeToTheController, &Road::run);
BENCHMARK_CAPTURE(ThousandConnectRequests, CallbackToTheController, &Road::runFromCallback);

void verdicts() {
  Road road;
  const auto medians = bench::roadBesideQuietDecoder([&] { road.runFromCallback(); }, decodeAll);
  bench::ratioVerdict("1000 connector.sendRequestAccounts signals to connectRequested within 1.5x of decoding them alone",
                      "callback to connectRequested", medians[0], "decoder", medians[1], 1.5);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return bench::runWithVerdicts(argc, argv, verdicts);
}
