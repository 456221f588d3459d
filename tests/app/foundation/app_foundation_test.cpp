/*
 * Checks the objects that the program's foundation creates and tears down, and the reader that
 * picks one string member out of a JSON text. The foundation tests build a real one, send events
 * or tasks through it and then delete it, looking at the same struct afterwards to see what is
 * left. Tasks are plain functions, so they report through file-level globals, which the task test
 * prepares before it queues anything. The JSON cases need none of this and run on text alone.
 */
#include "core/events/event_emitter.h"
#include "app/foundation/app_foundation.h"
#include "core/foundation/top_level_member.h"
#include "services/signals/signals_manager.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

std::atomic<int> g_runs{0};
// Starts true and is only ever cleared, so a single task on the main thread is enough to fail the
// check.
std::atomic<bool> g_offMainThread{true};
std::thread::id g_mainThread;

// The pause makes 200 tasks take far longer to run than to queue, so work is still waiting when
// the foundation is deleted. The count rises last: whoever sees it has the thread check behind it.
void countTask(std::string_view) {
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (std::this_thread::get_id() == g_mainThread) g_offMainThread = false;
  ++g_runs;
}

struct Parked : TaskResultObject {};

TEST(AppFoundationTest, CreatesSharedBusPoolAndSignalsManagerAndNoUrlsManager) {
  auto foundation = newAppFoundation();
  ASSERT_TRUE(foundation->events && foundation->threadpool && foundation->signalsManager);
  EXPECT_FALSE(foundation->urlsManager);
  EXPECT_EQ(foundation->signalsManager->events(), foundation->events);
  EXPECT_GE(foundation->threadpool->workerThreads(), 1);
  // Every worker runs already.
  EXPECT_EQ(foundation->threadpool->startedWorkerThreads(), foundation->threadpool->workerThreads());

  // The signals manager hands its signals to the program's one bus.
  constexpr Event<Args> kProbe{"x"};
  int seen = 0;
  // Listening through the manager's pointer and emitting through the foundation's proves that both
  // lead to the same bus.
  foundation->signalsManager->events()->on(kProbe, [&](const Args&) { ++seen; });
  foundation->events->emitEvent(kProbe, Args{});
  EXPECT_EQ(seen, 1);
  deleteAppFoundation(*foundation);
}

TEST(AppFoundationTest, TasksRunOnWorkersWhileTheLoopRunsAndDeleteRunsWhatIsStillQueued) {
  // Set before the first task is queued, because workers read this plain variable without a lock.
  g_mainThread = std::this_thread::get_id();
  g_runs = 0;
  auto foundation = newAppFoundation();
  foundation->threadpool->queue(countTask, "{}");
  QElapsedTimer timer;
  timer.start();
  while (g_runs == 0 && timer.elapsed() < 5000) QCoreApplication::processEvents();
  EXPECT_EQ(g_runs, 1);
  EXPECT_TRUE(g_offMainThread);

  for (int i = 0; i < 200; ++i) foundation->threadpool->queue(countTask, "{}");
  auto parked = std::make_shared<Parked>();
  std::weak_ptr<Parked> watch = parked;
  // The move leaves the test with only the weak pointer, so its expiry after the delete shows that
  // no one holds the result any longer.
  deliverTaskResultByRef(QObjectTaskArg{}, std::move(parked));

  deleteAppFoundation(*foundation);
  // One task from the loop above plus the 200 queued here: the delete returns only once the whole
  // queue has run.
  EXPECT_EQ(g_runs, 201);
  EXPECT_FALSE(foundation->signalsManager);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(foundation->threadpool->workerThreads(), 0);
}

TEST(TopLevelMemberTest, OnlyTheRootObjectsMembersCount) {
  struct Case {
    const char* json;
    std::optional<std::string> value;
    bool valid;
  };
  const Case cases[] = {
      {R"({"type":"a","event":{}})", "a", true},
      {R"({"event":{"type":"inner"},"type":"outer"})", "outer", true},
      {R"({"event":[{"type":"inner"}]})", std::nullopt, true},
      {R"({ "type" : "spaced" })", "spaced", true},
      {R"({"type":1})", std::nullopt, true},
      {R"({"type":{"type":"x"}})", std::nullopt, true},
      {R"(["type","x"])", std::nullopt, true},
      {R"("type")", std::nullopt, true},
      {R"({"type":"a","event":{)", std::nullopt, false},
      {R"({"type":"a"} x)", std::nullopt, false},
      {"", std::nullopt, false},
  };
  for (const Case& c : cases) {
    // With true the whole text is checked, so a break after the member also costs the value:
    // {"type":"a","event":{ gives none, though "a" was already passed.
    TopLevelMember whole = readTopLevelString(c.json, "type", true);
    EXPECT_EQ(whole.value, c.value) << c.json;
    EXPECT_EQ(whole.valid, c.valid) << c.json;
  }
  // Stopping early finds the member of a text broken after it.
  EXPECT_EQ(readTopLevelString(R"({"type":"a","event":{)", "type", false).value, "a");
  TopLevelMember broken = readTopLevelString(R"({"a":1,})", "type", true);
  EXPECT_FALSE(broken.valid);
  // The stray comma comes after a good member, so the reported position must lie beyond the start
  // of the text.
  EXPECT_GT(broken.errorByte, 0u);
}

}  // namespace
