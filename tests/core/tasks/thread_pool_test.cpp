#include "core/tasks/run_task.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "tests/core/tasks/result_receiver_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

// Task bodies are plain procedures, so what they observe goes through globals.
std::atomic<int> g_runs{0};
std::mutex g_lock;
std::vector<std::string> g_texts;
std::vector<std::thread::id> g_threads;
// The stack size of the thread each recorded task ran on.
std::vector<std::size_t> g_stackBytes;

std::size_t stackBytesOfThisThread() {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
  std::size_t bytes = 0;
  pthread_attr_getstacksize(&attributes, &bytes);
  pthread_attr_destroy(&attributes);
  return bytes;
}

void recordTask(std::string_view text) {
  std::lock_guard guard(g_lock);
  g_texts.emplace_back(text);
  g_threads.push_back(std::this_thread::get_id());
  g_stackBytes.push_back(stackBytesOfThisThread());
  ++g_runs;
}

void slowTask(std::string_view text) {
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  recordTask(text);
}

void failingTask(std::string_view) { throw std::runtime_error("task failed"); }

// Echoes the argument text back to the receiver named in it.
void echoTask(std::string_view text) {
  auto arg = decodeTaskArg<QObjectTaskArg>(text);
  deliverTaskResult(arg, nlohmann::json{{"echo", nlohmann::json::parse(text).at("$type")}});
}

class ThreadPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_runs = 0;
    std::lock_guard guard(g_lock);
    g_texts.clear();
    g_threads.clear();
    g_stackBytes.clear();
  }
};

TEST_F(ThreadPoolTest, AlwaysHasAWorkerThread) {
  // The main thread counts as one processor; one processor, or an unknown count, still
  // gets a worker.
  const std::pair<int, int> processorsToWorkers[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {8, 7}, {64, 63}};
  for (auto [processors, workers] : processorsToWorkers)
    EXPECT_EQ(ThreadPool::workerThreadsFor(processors), workers) << processors;
  EXPECT_EQ(ThreadPool::defaultWorkerThreads(),
            ThreadPool::workerThreadsFor(static_cast<int>(std::thread::hardware_concurrency())));
  for (int asked : {0, -3, 1}) {
    ThreadPool pool(asked);
    EXPECT_EQ(pool.workerThreads(), 1) << asked;
  }
}

// As many tasks as workers run at the same time, each on a thread of its own.
std::atomic<int> g_waiting{0};
void meetTask(std::string_view text) {
  const int expected = std::stoi(std::string(text));
  ++g_waiting;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (g_waiting < expected && std::chrono::steady_clock::now() < until) std::this_thread::yield();
  if (g_waiting >= expected) recordTask(text);
}

TEST_F(ThreadPoolTest, EveryWorkerRunsTasks) {
  for (int workers : {1, 3}) {
    g_waiting = 0;
    g_runs = 0;
    ThreadPool pool(workers);
    ASSERT_EQ(pool.workerThreads(), workers);
    for (int i = 0; i < workers; ++i) pool.queue(meetTask, std::to_string(workers));
    ASSERT_TRUE(runEventsUntil([&] { return g_runs == workers; })) << workers;
    std::lock_guard guard(g_lock);
    std::vector<std::thread::id> threads(g_threads.end() - workers, g_threads.end());
    std::sort(threads.begin(), threads.end());
    EXPECT_EQ(std::unique(threads.begin(), threads.end()), threads.end());
    // Each worker's stack is 2 MiB less a page, whatever the process's stack limit.
    for (auto bytes = g_stackBytes.end() - workers; bytes != g_stackBytes.end(); ++bytes) EXPECT_EQ(*bytes, 2093056u);
  }
}

// Every worker runs once the pool is made, before any task; no task makes one more.
TEST_F(ThreadPoolTest, EveryWorkerStartsWithThePool) {
  g_waiting = 0;
  ThreadPool pool(4);
  EXPECT_EQ(pool.startedWorkerThreads(), 4);
  EXPECT_EQ(pool.workerThreads(), 4);
  pool.queue(recordTask, "{}");
  ASSERT_TRUE(runEventsUntil([] { return g_runs == 1; }));
  EXPECT_EQ(pool.startedWorkerThreads(), 4);
  // Four tasks that only finish together need four workers at once.
  for (int i = 0; i < 4; ++i) pool.queue(meetTask, "4");
  ASSERT_TRUE(runEventsUntil([] { return g_runs == 5; }));
  EXPECT_EQ(pool.startedWorkerThreads(), 4);
  for (int i = 0; i < 6; ++i) pool.queue(slowTask, "{}");
  EXPECT_EQ(pool.startedWorkerThreads(), 4);
  pool.shutdown();
  EXPECT_EQ(g_runs, 11);
  EXPECT_EQ(pool.startedWorkerThreads(), 0);
  EXPECT_EQ(pool.workerThreads(), 0);
}

TEST_F(ThreadPoolTest, SingleWorkerPoolRunsTasksOffTheMainThreadWhileTheLoopRuns) {
  ThreadPool pool(1);
  pool.queue(recordTask, R"({"$type":"A"})");
  pool.queue(recordTask, R"({"$type":"B"})");
  ASSERT_TRUE(runEventsUntil([] { return g_runs == 2; }));
  std::lock_guard guard(g_lock);
  for (auto id : g_threads) EXPECT_NE(id, std::this_thread::get_id());
  EXPECT_FALSE(pool.onWorkerThread());
}

TEST_F(ThreadPoolTest, ShutdownRunsEveryQueuedTaskFirst) {
  ThreadPool pool(2);
  for (int i = 0; i < 20; ++i) pool.queue(slowTask, "{}");
  pool.shutdown();
  EXPECT_EQ(g_runs, 20);
  pool.shutdown();  // a second call does nothing
  EXPECT_EQ(pool.workerThreads(), 0);
}

TEST_F(ThreadPoolTest, BrokenArgumentTextsDoNotRunTheTask) {
  ThreadPool pool(1);
  for (const char* text : {"", R"({"$type":"A","x":)", R"({"a":1} trailing)", "{\"$type\":\"A\"}{}"})
    pool.queue(recordTask, text);
  pool.queue(recordTask, R"({"no":"type"})");  // no "$type": runs
  pool.queue(recordTask, R"([1,2])");          // not an object: runs
  pool.shutdown();
  std::lock_guard guard(g_lock);
  std::sort(g_texts.begin(), g_texts.end());  // the worker and the shutting-down thread share the queue
  EXPECT_EQ(g_texts, (std::vector<std::string>{"[1,2]", R"({"no":"type"})"}));
}

TEST_F(ThreadPoolTest, FailingTaskLeavesTheWorkerAvailable) {
  ThreadPool pool(1);
  pool.queue(failingTask, "{}");
  pool.queue(recordTask, "{}");
  ASSERT_TRUE(runEventsUntil([] { return g_runs == 1; }));
}

TEST_F(ThreadPoolTest, StartWritesTheRecordAndTheResultReachesTheSlotOnTheMainThread) {
  ThreadPool pool;
  ResultReceiver receiver;
  QObjectTaskArg arg;
  arg.taskProc = echoTask;
  arg.vptr = taskReceiverHandle(&receiver);
  arg.slot = "onResult";
  pool.start(arg);
  ASSERT_TRUE(runEventsUntil([&] { return !receiver.results.empty(); }));
  EXPECT_EQ(receiver.results[0], R"({"echo":"QObjectTaskArg:ObjectType"})");
  EXPECT_EQ(receiver.threads[0], QThread::currentThread());
}

}  // namespace
