// The mailservers service relays the history nodes' three signals: a log line first,
// then the event, whose argument carries nothing of the signal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "records/signals/signal_events.h"
#include "services/mailservers/mailservers_events.h"
#include "services/mailservers/service.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

class HistorySignalsTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    // The handlers are in place before a test calls init() or emits anything. Each captures its
    // event by value, since the loop variable is gone by the time it runs.
    for (const auto& event : {mailservers::kMailserverNotWorking, mailservers::kHistoryRequestStarted,
                              mailservers::kHistoryRequestCompleted})
      events->on(event, [this, event](const Args& args) {
        seen.push_back(std::string(event.name()));
        // The log line stands before the event.
        linesAtEvent.push_back(consoleLines().size());
        // For a polymorphic class typeid gives the dynamic type, so passing on the signal's own
        // derived argument would fail here.
        EXPECT_EQ(typeid(args), typeid(Args));
      });
  }
  void TearDown() override {
    // Runs after the test without init() as well, so destroy() has to cope with a service that was
    // never started. The service goes before the pool it was given.
    service->destroy();
    pool->shutdown();
    LogCapture::TearDown();
  }

  // Members are built in the order they are declared, so the emitter and the pool must stand above
  // the service that takes them.
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<mailservers::Service> service = std::make_shared<mailservers::Service>(events, pool, nullptr, nullptr);
  std::vector<std::string> seen;
  std::vector<std::size_t> linesAtEvent;
};

TEST_F(HistorySignalsTest, EachSignalIsLoggedThenEmittedWithAnEmptyArgument) {
  service->init();
  events->emitEvent(signal_records::kMailserverNotWorkingSignal, MailserverNotWorkingSignal{});
  signal_records::HistoryRequestStartedSignal started;
  started.numBatches = 5;
  events->emitEvent(signal_records::kHistoryRequestStartedSignal, started);
  events->emitEvent(signal_records::kHistoryRequestCompletedSignal, HistoryRequestCompletedSignal{});
  EXPECT_EQ(seen, (std::vector<std::string>{"mailserverNotWorking", "historyRequestStarted", "historyRequestCompleted"}));
  // Each handler noted the line count when it ran: one line before the first event, two before the
  // second, three before the third. Emitting before logging would give 0, 1, 2, and a line written
  // by init() would shift all three.
  EXPECT_EQ(linesAtEvent, (std::vector<std::size_t>{1, 2, 3})) << console();
  EXPECT_EQ(consoleLinesWith("mailserver not working").size(), 1u);
  const auto startedLines = consoleLinesWith("history request started");
  ASSERT_EQ(startedLines.size(), 1u);
  EXPECT_NE(startedLines[0].find("numBatches=5"), std::string::npos) << startedLines[0];
  EXPECT_EQ(consoleLinesWith("history request completed").size(), 1u);
}

TEST_F(HistorySignalsTest, NothingIsFollowedBeforeInit) {
  events->emitEvent(signal_records::kMailserverNotWorkingSignal, MailserverNotWorkingSignal{});
  // The handlers from SetUp are listening, so an empty list shows that the service subscribes in
  // init() and not in its constructor.
  EXPECT_TRUE(seen.empty());
}

}  // namespace
