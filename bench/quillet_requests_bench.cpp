// 1,000 card requests queued through the card service against an in-process card that
// answers at once, from the first request to the last result event, beside the same
// 1,000 requests handed to that card directly on one thread.
// Target: the queued road within 3x of the direct calls (what the channel adds: the
// task argument text, the pool worker, the hand-back to the main thread, reading the
// reply, the event).
#include <QCoreApplication>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/process_start.h"
#include "bench/verdict.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/veltrix_backend.h"
#include "records/quillet/quillet_args.h"
#include "services/quillet/card_library.h"
#include "services/quillet/service.h"

namespace {

constexpr int kRequests = 1000;

// A card that reads the request and signs at once: a fixed signature under the
// request's id.
char* instantCard(const char* request) {
  const auto parsed = nlohmann::ordered_json::parse(request);
  nlohmann::ordered_json reply;
  reply["jsonrpc"] = "2.0";
  reply["id"] = parsed["id"];
  reply["result"] = {{"r", "0x" + std::string(64, '1')}, {"s", "0x" + std::string(64, '2')}, {"v", 1}};
  reply["error"] = nullptr;
  const std::string text = reply.dump();
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

struct Fixture {
  Fixture() {
    events->on(records::quillet::kQuilletSignFinishedEvent, [this](const Args& args) {
      if (argsAs<records::quillet::QuilletSignatureArgs>(args).error.empty()) ++signatures;
    });
  }

  void queued() {
    const int target = signatures + kRequests;
    for (int i = 0; i < kRequests; ++i) service->sign("0xk", "123456", "0xhash", "m/44'/60'/0'/0/0", "");
    while (signatures < target) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }

  // The same requests, written as the channel writes them, straight to the card.
  void direct() {
    for (int i = 0; i < kRequests; ++i) {
      nlohmann::ordered_json request;
      request["id"] = i + 1;
      request["method"] = "quillet.Sign";
      request["params"] = nlohmann::ordered_json::array({params});
      const std::string text = request.dump();
      char* reply = instantCard(text.c_str());
      const auto parsed = nlohmann::ordered_json::parse(reply);
      Free(reply);
      if (parsed["error"].is_null()) ++directReplies;
    }
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<quillet::Service> service = std::make_shared<quillet::Service>(events, pool);
  nlohmann::ordered_json params = {{"keyUid", "0xk"},          {"pin", "123456"},       {"txHash", "0xhash"},
                                   {"path", "m/44'/60'/0'/0/0"}, {"storageFilePath", ""}, {"pairingPassword", ""},
                                   {"logEnabled", false},      {"logFilePath", ""}};
  int signatures = 0;
  int directReplies = 0;
};

void verdicts() {
  Fixture fixture;
  const auto medians = bench::interleavedMedians(
      {[&] { return bench::nanosecondsOf([&] { fixture.queued(); }); },
       [&] { return bench::nanosecondsOf([&] { fixture.direct(); }); }},
      15);
  bench::ratioVerdict("1,000 queued card requests, request to event, within 3x of calling the card directly",
                      "queued", medians[0], "direct", medians[1], 3.0);
  fixture.pool->shutdown();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::startProcessState({"-d=/tmp/veltrix-quillet-bench"});
  quillet::setQuilletCallRpc(&instantCard);
  return bench::runWithVerdicts(argc, argv, verdicts);
}
