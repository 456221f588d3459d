/*
 * Drives a Debouncer through its whole cycle and then checks timerTask by itself. A call makes the
 * debouncer pending, each timeout takes one check interval off the delay, and the registered
 * callback runs once nothing is left. Apart from the constructor check, the debouncer tests
 * register a callback before they make a request. Results arrive through the event loop, so most
 * tests have to run events before they can see one, while one test calls onTimeout by hand to step
 * through the countdown without waiting.
 */
#include "core/errors.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/thread_pool.h"
#include "qml_bridge/debouncer.h"
#include "qml_bridge/guard_check.h"
#include "tests/core/tasks/run_events.h"
#include "bridge_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using bridge::Debouncer;
using bridge::newDebouncer;
using bridge::timerTask;
using bridge_test::GuardedView;
using bridge_test::StderrCapture;

namespace {

class DebouncerTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no test sees timers left on another test's
  // pool.
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
};

TEST_F(DebouncerTest, CheckIntervalMustBeBelowTheDelay) {
  EXPECT_NO_THROW(newDebouncer(pool, 1000, 500));
  // 500/500 is the boundary: an interval equal to the delay is refused just like the larger 200
  // over 100.
  for (auto [delay, interval] : {std::pair{500, 500}, std::pair{100, 200}}) {
    try {
      newDebouncer(pool, delay, interval);
      FAIL() << delay << "/" << interval;
    } catch (const ValueError& e) {
      EXPECT_STREQ(e.what(), "checkIntervalMs must be less than delayMs");
    }
  }
}

TEST_F(DebouncerTest, ABurstOfCallsRunsTheCallbackOnce) {
  auto debouncer = newDebouncer(pool, 20, 10);
  int runs = 0;
  debouncer->registerCall0([&] { ++runs; });
  debouncer->call();
  debouncer->call();
  debouncer->call();
  EXPECT_TRUE(debouncer->pending());
  ASSERT_TRUE(runEventsUntil([&] { return runs == 1; }));
  // Three times the 20 ms delay, long enough for a second run caused by the other two calls to
  // show up.
  runEventsFor(60);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(debouncer->pending());

  debouncer->call();  // a request after the callback starts a new cycle
  ASSERT_TRUE(runEventsUntil([&] { return runs == 2; }));
}

TEST_F(DebouncerTest, MergingCallsFoldNewTextsAndKeepTheFirstFlag) {
  auto debouncer = newDebouncer(pool, 20, 10);
  std::vector<std::pair<std::vector<std::string>, bool>> calls;
  debouncer->registerCall2([&](const std::vector<std::string>& texts, bool flag) { calls.emplace_back(texts, flag); });

  debouncer->callMergingStrings({"a", "b"}, true);
  // The second call adds only "c", and once: "b" is already pending and the repeated "c" is
  // folded. Its false flag does not replace the true of the first call.
  debouncer->callMergingStrings({"b", "c", "c"}, false);
  debouncer->callMergingStrings({"a"}, false);  // nothing new: unchanged
  ASSERT_TRUE(runEventsUntil([&] { return calls.size() == 1; }));
  EXPECT_EQ(calls[0].first, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(calls[0].second);

  debouncer->callMergingStrings({"x", "x"}, false);  // fresh cycle, duplicates of the first call kept
  ASSERT_TRUE(runEventsUntil([&] { return calls.size() == 2; }));
  EXPECT_EQ(calls[1].first, (std::vector<std::string>{"x", "x"}));
  EXPECT_FALSE(calls[1].second);
}

// The timeout is a queued entry point: a failing callback ends at the boundary guard as
// one line, and the next request starts a fresh cycle.
TEST_F(DebouncerTest, AFailingCallbackEndsAtTheBoundaryGuard) {
  auto debouncer = newDebouncer(pool, 20, 10);
  debouncer->registerCall2([](const std::vector<std::string>&, bool) {});
  debouncer->call();  // a plain call on a merging Debouncer: no texts and flag pending
  StderrCapture capture;
  // The timeouts are called by hand and no events are run here, so the countdown is exact: 20 - 10
  // leaves 10 and nothing runs, then 10 - 10 leaves 0 and the callback is due.
  debouncer->onTimeout({});  // 20 - 10: still pending
  EXPECT_TRUE(capture.boundaryLines().isEmpty());
  EXPECT_NO_THROW(debouncer->onTimeout({}));
  const QStringList lines = capture.boundaryLines();
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].startsWith("[qml-bridge] Defect escaped")) << lines[0].toStdString();
  // The failed cycle still ends: had the debouncer stayed pending, a later request could not count
  // as a new one.
  EXPECT_FALSE(debouncer->pending());
}

TEST_F(DebouncerTest, ItsEntriesAreCoveredByTheGuardCheck) {
  auto debouncer = newDebouncer(pool, 20, 10);
  int runs = 0;
  debouncer->registerCall0([&] { ++runs; });
  // The call comes before the probing so that there is a pending request to disturb; the callback
  // must still run exactly as requested afterwards.
  debouncer->call();
  EXPECT_EQ(bridge::unguardedEntries(*debouncer), QStringList());
  EXPECT_EQ(runs, 0);  // probing ran no body
  EXPECT_TRUE(debouncer->pending());
  EXPECT_EQ(bridge::unguardedEntriesOfLiveObjects(), QStringList());  // enrolled as a bridge object
  ASSERT_TRUE(runEventsUntil([&] { return runs == 1; }));
}

TEST_F(DebouncerTest, ADebouncerDeletedWhileItsTimerSleepsIsNotCalledBack) {
  // Declared outside the inner scope because the callback holds a reference to it, and a late
  // callback would have to find it alive to be counted.
  int runs = 0;
  {
    auto debouncer = newDebouncer(pool, 20, 10);
    debouncer->registerCall0([&] { ++runs; });
    debouncer->call();
  }
  // Four times the delay, so the sleeping timer has certainly had time to end after the debouncer
  // is gone.
  runEventsFor(80);
  EXPECT_EQ(runs, 0);
}

TEST(TimerTaskTest, PostsTheReasonUnchangedAndNothingWithoutAReceiver) {
  GuardedView receiver;
  std::vector<std::string> results;
  QObject::connect(&receiver, &GuardedView::pinged,
                   [&](const QString& text, qlonglong) { results.push_back(text.toStdString()); });
  TimerTaskArg arg;
  arg.timeoutInMilliseconds = -1;  // no wait
  // The quotes inside the reason show that it survives both the encoding of the task argument and
  // the delivery to the slot without being escaped or cut.
  arg.reason = "why \"not\"";
  arg.slot = "ping";
  timerTask(encodeTaskArg(arg));  // vptr 0: nothing
  arg.vptr = taskReceiverHandle(&receiver);
  timerTask(encodeTaskArg(arg));
  ASSERT_TRUE(runEventsUntil([&] { return !results.empty(); }));
  // Leaves time for a second delivery: the exact comparison below then also proves that the run
  // with vptr 0 posted nothing.
  runEventsFor(20);
  EXPECT_EQ(results, (std::vector<std::string>{"why \"not\""}));

  // 2^31 is 2147483648, one more than a signed 32-bit integer holds; the wait is refused with an
  // exception rather than wrapped to a negative number, which would mean no wait at all.
  arg.timeoutInMilliseconds = std::int64_t{1} << 31;
  EXPECT_THROW(timerTask(encodeTaskArg(arg)), std::range_error);
}

}  // namespace
