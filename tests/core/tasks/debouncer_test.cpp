/*
 * Checks the debouncer, which folds a burst of calls into one run of its callback, along with the
 * timer task and the argument container. A callback is registered first, then calls start a cycle
 * that ends after the delay, counted down in steps of the check interval. Results arrive through
 * the Qt event loop, so the tests must keep it running while they wait. The container is read by
 * position and kind, and a mismatch is a std::logic_error.
 */
#include "core/errors.h"
#include "core/tasks/debouncer.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/thread_pool.h"
#include "core/tasks/task_receivers.h"
#include "tests/core/tasks/result_receiver_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// GoogleTest builds a new fixture for each test, so no test shares its pool with another.
class DebouncerTest : public ::testing::Test {
 protected:
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
};

TEST_F(DebouncerTest, CheckIntervalMustBeBelowTheDelay) {
  EXPECT_NO_THROW(newDebouncer(pool, 1000, 500));
  // Equal values are refused too: 500 is not below 500.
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
  // Waits three times the delay, so that a second, unwanted run would have time to show.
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
  // Only "c" is new here and it is added once, although it comes twice. The flag of the first call
  // in the cycle stays, so false does not replace true.
  debouncer->callMergingStrings({"b", "c", "c"}, false);
  debouncer->callMergingStrings({"a"}, false);  // nothing new: unchanged
  ASSERT_TRUE(runEventsUntil([&] { return calls.size() == 1; }));
  EXPECT_EQ(calls[0].first, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(calls[0].second);

  // The merge drops repeats only when it adds to a list already held; the first list of a cycle is
  // taken as it is.
  debouncer->callMergingStrings({"x", "x"}, false);  // fresh cycle, duplicates of the first call kept
  ASSERT_TRUE(runEventsUntil([&] { return calls.size() == 2; }));
  EXPECT_EQ(calls[1].first, (std::vector<std::string>{"x", "x"}));
  EXPECT_FALSE(calls[1].second);
}

TEST_F(DebouncerTest, APlainCallOnAMergingDebouncerIsAProgrammingError) {
  auto debouncer = newDebouncer(pool, 20, 10);
  debouncer->registerCall2([](const std::vector<std::string>&, bool) {});
  // Starts a cycle without storing any arguments, which the two-argument callback needs.
  debouncer->call();
  // The timeouts are called by hand and the event loop is not run, so the count is exact: 10 ms
  // are left after this one and none after the next, which then tries to run the callback.
  debouncer->onTimeout({});  // 20 - 10: still pending
  EXPECT_THROW(debouncer->onTimeout({}), std::logic_error);  // the wrapper finds no texts and flag
}

TEST_F(DebouncerTest, ADebouncerDeletedWhileItsTimerSleepsIsNotCalledBack) {
  int runs = 0;
  {
    // The inner scope destroys the debouncer while its timer is still under way; the counter lives
    // outside it, so a late callback would be seen.
    auto debouncer = newDebouncer(pool, 20, 10);
    debouncer->registerCall0([&] { ++runs; });
    debouncer->call();
  }
  runEventsFor(80);
  EXPECT_EQ(runs, 0);
}

TEST(TimerTaskTest, PostsTheReasonUnchangedAndNothingWithoutAReceiver) {
  ResultReceiver receiver;
  TimerTaskArg arg;
  arg.timeoutInMilliseconds = -1;  // no wait
  arg.reason = "why \"not\"";
  arg.slot = "onResult";
  // Sent before the receiver is set. The final check finds exactly one result, which proves that
  // this call posted nothing.
  timerTask(encodeTaskArg(arg));  // vptr 0: nothing
  arg.vptr = taskReceiverHandle(&receiver);
  timerTask(encodeTaskArg(arg));
  ASSERT_TRUE(runEventsUntil([&] { return !receiver.results.empty(); }));
  runEventsFor(20);
  EXPECT_EQ(receiver.results, (std::vector<std::string>{"why \"not\""}));

  // 2147483648 is one more than the largest 32-bit signed integer, and such a timeout is refused,
  // not cut down.
  arg.timeoutInMilliseconds = std::int64_t{1} << 31;
  EXPECT_THROW(timerTask(encodeTaskArg(arg)), std::range_error);
}

TEST(UniversalContainerTest, ValuesAreReadByPositionAndKind) {
  UniversalContainer params;
  params.add(std::vector<std::string>{"a"});
  EXPECT_EQ(params.get<std::vector<std::string>>(0), (std::vector<std::string>{"a"}));
  EXPECT_THROW(params.get<bool>(1), std::logic_error);  // one item only
  params.add(true);
  try {
    params.get<std::vector<std::string>>(1);
    FAIL();
  } catch (const std::logic_error& e) {
    // Only the end of the message is compared, as the kinds wanted and found are what matters
    // here.
    EXPECT_TRUE(std::string(e.what()).ends_with("Expected seq[string] but got vkBool")) << e.what();
  }
  params.add(std::string("s"));
  try {
    params.get<bool>(2);
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_TRUE(std::string(e.what()).ends_with("Expected bool but got vkString")) << e.what();
  }
  params.clear();
  EXPECT_EQ(params.size(), 0u);
}

}  // namespace
