// The dapp connector service on the fake backend: its events recorded by name with
// their records, a receiver for the task bodies' raw answers, and the signals handed
// in as the signals manager hands them (plain-name emissions of decoded records).
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QObject>
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/connector/connector_events.h"
#include "services/connector/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/support/eventually.h"

namespace connector_test {

using Json = nlohmann::ordered_json;

// The slot is found by its name, "take", which run() gives to addressTask as text; renaming it
// here alone would still compile, but no answer would arrive.
class AnswerReceiver : public QObject {
  Q_OBJECT
 public:
  std::vector<std::string> answers;
 public slots:
  void take(const QString& response) { answers.push_back(response.toStdString()); }
};

// What one emission carried. The two texts stay empty for events whose record is neither of the
// two result types.
struct Heard {
  std::string event;
  // Kept only to compare addresses with the record emitted; it may dangle once the emission is
  // over, so it must not be read through.
  const Args* record = nullptr;
  std::string requestId;
  std::string payload;
};

// An event missing from this list is not recorded, so tests that expect nothing else to be heard
// would not notice it.
inline const char* const kServiceEvents[] = {
    "ConnectorSendRequestAccounts", "ConnectorSendTransaction", "ConnectorGrantDAppPermission",
    "ConnectorRevokeDAppPermission", "ConnectorSign", "ConnectorDAppChainIdSwitched", "ConnectorAccountChanged",
    "WCSessionProposal", "WCSessionRequest", "WCSessionDelete", "ConnectorCallRPCResult", "WCPairResult",
    "WCApproveSessionResult", "WCRejectSessionResult", "WCSessionRequestAnswerResult", "WCEmitEventResult",
    "WCGetActiveSessionsResult", "WCDisconnectSessionResult"};

class ConnectorTest : public LogCapture {
 public:
  // Runs a task body here and returns the answer text it delivered ("" for none).
  template <class Arg>
  std::string run(TaskProc body, Arg arg) {
    // The receiver has to be written into the argument before it is encoded, or the body would not
    // know where to answer.
    addressTask(arg, body, &receiver, "take");
    // Counting first keeps an answer of an earlier run from being returned as this one's.
    const std::size_t before = receiver.answers.size();
    // The body runs on the calling thread, without the pool; only its answer needs the event loop.
    body(encodeTaskArg(arg));
    if (!runEventsUntil([&] { return receiver.answers.size() > before; }, 5000)) return "";
    return receiver.answers.back();
  }

 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    for (const char* name : kServiceEvents)
      events->on(name, [this, name](const Args& args) {
        // The name is captured by value as a pointer to a string literal, so it outlives the loop.
        Heard h{name, &args, "", ""};
        if (auto* wc = dynamic_cast<const connector::WCResultArgs*>(&args)) {
          h.requestId = wc->requestId;
          h.payload = wc->payload;
        }
        if (auto* rpc = dynamic_cast<const connector::ConnectorCallRPCResultArgs*>(&args)) {
          // Connector calls have numeric ids, turned into text here so that both kinds share one
          // field.
          h.requestId = std::to_string(rpc->requestId);
          h.payload = rpc->payload;
        }
        heard.push_back(h);
      });
  }
  void TearDown() override {
    // Stopped before the fake backend is reset, so that tasks do not run against cleared scripts.
    pool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }
  // Setting the handler opens the gate for signals; a test that needs it closed calls init()
  // alone.
  void attach() {
    service->init();
    service->setControllerHandler([] {});
  }
  static Json paramsOf(const std::string& method, std::size_t index = 0) {
    const auto requests = fake_backend::requests(method);
    // A request that was not made gives null, which fails the comparison instead of reading past
    // the end.
    return requests.size() > index ? Json::parse(requests[index])["params"] : Json();
  }
  std::vector<std::string> namesHeard() const {
    std::vector<std::string> names;
    for (const Heard& h : heard) names.push_back(h.event);
    return names;
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<connector::Service> service = std::make_shared<connector::Service>(events, pool);
  AnswerReceiver receiver;
  std::vector<Heard> heard;
};

}  // namespace connector_test
