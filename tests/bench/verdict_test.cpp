#include "bench/verdict.h"

#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

struct GrowthCase {
  const char* name;
  double smallN, smallTime, largeN, largeTime, yardstick;
  bool met;
};

// Growth over a step of ten: linear and n log n pass, quadratic fails whatever the caches
// did to the yardstick, and in between the geometric middle of linear and quadratic decides.
TEST(GrowthVerdict, JudgesGrowthAgainstLinearAndQuadratic) {
  const std::vector<GrowthCase> cases{
      {"linear", 1000, 1, 10000, 10, 1, true},
      {"n log n", 1000, 1, 10000, 13.3, 1, true},
      {"just closer to linear", 1000, 1, 10000, 31.5, 1, true},
      {"just closer to quadratic", 1000, 1, 10000, 32, 1, false},
      {"quadratic", 1000, 1, 10000, 100, 1, false},
      {"quadratic, the yardstick grew 3x", 10000, 1, 100000, 100, 3, false},
      {"quadratic, the yardstick grew 20x", 10000, 1, 100000, 100, 20, false},
      {"linear with the caches' 3x", 10000, 1, 100000, 30, 3, true},
      {"a yardstick that shrank credits nothing", 1000, 1, 10000, 32, 0.5, false},
      {"nothing measured for the small size", 1000, 0, 10000, 10, 1, false},
  };
  for (const GrowthCase& c : cases) {
    SCOPED_TRACE(c.name);
    const bench::Growth g = bench::judgeGrowth(c.smallN, c.smallTime, c.largeN, c.largeTime, c.yardstick);
    EXPECT_EQ(g.met, c.met) << bench::describeGrowth(g);
    EXPECT_LT(g.limit, g.quadratic);
  }
}

TEST(Median, OfOddAndEvenCounts) {
  EXPECT_EQ(bench::median({}), 0);
  EXPECT_EQ(bench::median({5}), 5);
  EXPECT_EQ(bench::median({9, 1, 5}), 5);
  EXPECT_EQ(bench::median({4, 1, 9, 2}), 3);
}

// Every run once per round, the first place turning, and each run's median in its place.
TEST(InterleavedMedians, RunsEachOncePerRoundInTurningOrder) {
  std::string order;
  int aCalls = 0;
  const std::vector<double> medians = bench::interleavedMedians(
      {[&] {
         order += 'a';
         return double(++aCalls);
       },
       [&] {
         order += 'b';
         return 7.0;
       }},
      3);
  EXPECT_EQ(order, "abbaab");
  EXPECT_EQ(medians, (std::vector<double>{2, 7}));
}

// A batch that waits: the wall-clock run counts the wait, the run in processor time does not. The batch is one call (it lasts longer than the batch's length).
TEST(RepeatedRuns, TheProcessorTimeRunLeavesOutTimeTheProcessDidNotRun) {
  const auto wait = [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };
  bench::Run wall = bench::repeated(wait, 0.001);
  bench::Run processor = bench::repeatedInProcessorTime(wait, 0.001);
  EXPECT_GE(wall(), 20e6);
  EXPECT_LT(processor(), 10e6);
  // Work that runs is counted by both.
  volatile long sum = 0;
  bench::Run spin = bench::repeatedInProcessorTime([&] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
    while (std::chrono::steady_clock::now() < until) sum = sum + 1;
  }, 0.001);
  EXPECT_GT(spin(), 0.0);
}

// Work done on another thread: the process's clock counts it, the calling thread's does not.
TEST(CpuClocks, TheProcessClockCountsEveryThreadAndTheThreadClockItsOwn) {
  const auto busyElsewhere = [] {
    std::thread worker([] {
      // Five milliseconds of the worker's own processor time (its clock starts at 0),
      // however long they take.
      timespec time{};
      do clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
      while (double(time.tv_sec) * 1e9 + double(time.tv_nsec) < 5e6);
    });
    worker.join();
  };
  EXPECT_GE(bench::processCpuNanosecondsOf(busyElsewhere), 4.5e6);
  EXPECT_LT(bench::threadCpuNanosecondsOf(busyElsewhere), 2e6);
}

TEST(RatioVerdict, MetUpToTheRatio) {
  EXPECT_TRUE(bench::ratioVerdict("t", "x", 1.3, "y", 1.0, 1.3));
  EXPECT_FALSE(bench::ratioVerdict("t", "x", 1.31, "y", 1.0, 1.3));
  EXPECT_FALSE(bench::ratioVerdict("t", "x", 1.0, "y", 0.0, 1.3));
}

// A figure is a line of its own kind: the bench runner lists it, and counts it neither
// met nor not met.
TEST(RatioFigure, PrintsTheComparisonWithoutAVerdict) {
  testing::internal::CaptureStdout();
  bench::ratioFigure("a change beside a bare one", "change", 3000, "bare", 1000);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, "figure | a change beside a bare one | change 3.0 us, bare 1.0 us: 3.00x\n");
}

}  // namespace
