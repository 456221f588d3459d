// Card status reports into the card management dialogs' view: 1,000 "status-changed"
// signals read by the card service, put on the event bus and mirrored into the view's
// properties, beside reading the same signals into status records alone.
// Target: the whole road within 2x of the reading alone.
#include <QCoreApplication>
#include <QString>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/process_start.h"
#include "bench/verdict.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/quillet_management/module.h"
#include "modules/quillet_management/view.h"
#include "records/quillet/quillet_records.h"
#include "services/quillet/service.h"

namespace {

constexpr int kSignals = 1000;

// Reports as a card sends them while flows run: the counters and the state move, the
// identity and the metadata stay.
std::vector<QString> statusSignals() {
  static const char* kStates[] = {"ready", "authorized", "ready", "blocked-pin"};
  std::vector<QString> texts;
  for (int i = 0; i < kSignals; ++i) {
    const nlohmann::ordered_json signal = {
        {"type", "status-changed"},
        {"event",
         {{"state", kStates[i % 4]},
          {"quilletInfo",
           {{"initialized", true},
            {"instanceUID", "00112233445566778899aabbccddeeff"},
            {"version", "3.1"},
            {"availableSlots", 4 - i % 2},
            {"keyUID", "0x" + std::string(64, 'a')}}},
          {"quilletStatus",
           {{"remainingAttemptsPIN", 3 - i % 3}, {"remainingAttemptsPUK", 5}, {"keyInitialized", true}, {"path", ""}}},
          {"metadata",
           {{"name", "Travel card"},
            {"wallets",
             {{{"path", "m/44'/60'/0'/0/0"}, {"address", "0x" + std::string(40, 'b')}, {"publicKey", "04" + std::string(128, 'c')}},
              {{"path", "m/44'/60'/0'/0/1"}, {"address", "0x" + std::string(40, 'd')}, {"publicKey", "04" + std::string(128, 'e')}}}}}}}}};
    texts.push_back(QString::fromStdString(signal.dump()));
  }
  return texts;
}

struct Fixture {
  void intoView() {
    // The card callback queues each signal to this slot; from here on all runs at once.
    for (const QString& text : texts) service->receiveQuilletSignalV2(text);
    sink += module.view()->getRemainingPinAttempts();
  }
  void readAlone() {
    for (const QString& text : texts) {
      const auto signal = nlohmann::ordered_json::parse(text.toStdString());
      const auto status = records::quillet::toQuilletStatusDto(signal["event"]);
      sink += status.quilletStatus.remainingAttemptsPIN;
    }
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<quillet::Service> service = std::make_shared<quillet::Service>(events, pool);
  quillet_management::Module module{quillet_management::Owner::MainModule, events, service, nullptr, nullptr, nullptr};
  std::vector<QString> texts = statusSignals();
  std::int64_t sink = 0;
};

void verdicts() {
  Fixture fixture;
  const auto medians = bench::interleavedMedians(
      {[&] { return bench::nanosecondsOf([&] { fixture.intoView(); }); },
       [&] { return bench::nanosecondsOf([&] { fixture.readAlone(); }); }},
      15);
  bench::ratioVerdict("1,000 card status signals into the card management view within 2x of reading them alone",
                      "into the view", medians[0], "toQuilletStatusDto alone", medians[1], 2.0);
  fixture.module.destroy();
  fixture.pool->shutdown();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::startProcessState({"-d=/tmp/veltrix-quillet-status-bench"});
  return bench::runWithVerdicts(argc, argv, verdicts);
}
