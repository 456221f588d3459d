// The pump delivers each text not before its time, in time order, and a queue dropped
// while the pump waits for its first entry leaves the pump working. A callback taken
// away is no longer running once that call returns.
#include "platform/common/signal_pump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::mutex g_mutex;
std::condition_variable g_arrived;
std::vector<std::string> g_texts;

void onText(const char* text) {
  {
    std::lock_guard lock(g_mutex);
    g_texts.emplace_back(text);
  }
  g_arrived.notify_all();
}

bool waitForTexts(std::size_t count) {
  std::unique_lock lock(g_mutex);
  return g_arrived.wait_for(lock, std::chrono::seconds(10), [&] { return g_texts.size() >= count; });
}

TEST(SignalPump, DeliversInTimeOrderAndSurvivesAQueueDroppedWhileItWaits) {
  using namespace std::chrono_literals;
  g_texts.clear();
  platform::SignalPump pump;
  pump.setCallback(&onText);
  pump.post("later", 60ms);
  pump.post("now");
  ASSERT_TRUE(waitForTexts(2));
  EXPECT_EQ(g_texts, (std::vector<std::string>{"now", "later"}));

  // The pump sleeps until its first entry is due; dropping the queue meanwhile must not
  // leave it reading the dropped entry.
  pump.post("never", 10s);
  std::this_thread::sleep_for(20ms);
  pump.dropPending();
  pump.post("after the drop");
  ASSERT_TRUE(waitForTexts(3));
  EXPECT_EQ(g_texts.back(), "after the drop");
  EXPECT_TRUE(pump.waitIdle());
}

// A pump is made with the backend and the card at the program's start, before anything
// is posted to it: its thread comes with the first text, and that thread delivers it.
std::atomic<std::thread::id> g_deliveredOn;
void notingThread(const char* text) {
  g_deliveredOn = std::this_thread::get_id();
  onText(text);
}

TEST(SignalPump, StartsItsThreadWithTheFirstTextPosted) {
  g_texts.clear();
  platform::SignalPump pump;
  pump.setCallback(&notingThread);
  EXPECT_EQ(pump.threadId(), std::thread::id()) << "a pump nothing was posted to runs a thread";
  EXPECT_TRUE(pump.waitIdle());
  EXPECT_TRUE(pump.waitDueDelivered());
  pump.post("first");
  ASSERT_TRUE(waitForTexts(1));
  EXPECT_NE(pump.threadId(), std::thread::id());
  EXPECT_EQ(g_deliveredOn.load(), pump.threadId());
  EXPECT_NE(g_deliveredOn.load(), std::this_thread::get_id());
}

// A delivery held inside the callback: taking the callback away waits for it to end, so
// the one who took it away may free what it writes to (a test's static log at exit).
std::atomic<bool> g_entered{false};
std::atomic<bool> g_release{false};
std::atomic<bool> g_finished{false};

void holdingCallback(const char*) {
  g_entered = true;
  while (!g_release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  g_finished = true;
}

// The callback may replace itself from inside a delivery without waiting for itself.
platform::SignalPump* g_selfReplacingPump = nullptr;
void replacingItself(const char* text) { g_selfReplacingPump->setCallback(&onText); onText(text); }

TEST(SignalPump, TakingTheCallbackAwayWaitsForTheDeliveryUnderWay) {
  using namespace std::chrono_literals;
  platform::SignalPump pump;
  pump.setCallback(&holdingCallback);
  pump.post("held");
  while (!g_entered) std::this_thread::sleep_for(1ms);
  std::atomic<bool> returned{false};
  auto takenAway = std::async(std::launch::async, [&] {
    pump.setCallback(nullptr);
    returned = true;
  });
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(returned) << "setCallback returned while the old callback still ran";
  g_release = true;
  takenAway.get();
  EXPECT_TRUE(g_finished);

  g_texts.clear();
  g_selfReplacingPump = &pump;
  pump.setCallback(&replacingItself);
  pump.post("first");
  pump.post("second");
  ASSERT_TRUE(waitForTexts(2));
  EXPECT_EQ(g_texts, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
