// The pump delivers each text not before its time, in time order, and a queue dropped
// while the pump waits for its first entry leaves the pump working.
#include "platform/common/signal_pump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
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

}  // namespace
