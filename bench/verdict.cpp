/*
 * Times pieces of work and prints whether they meet their targets. A Run is a callable that
 * returns one time in nanoseconds; interleavedMedians calls several of them in turn and reduces
 * each to a median, which the verdict functions compare with a baseline, a slack or a growth
 * curve. Results go to stdout as lines with fields parted by bars, flushed one by one.
 * runWithVerdicts ties this together: the registered benchmarks run first, then the caller's
 * verdicts.
 */
#include "bench/verdict.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <utility>

namespace bench {

// Wall time on a clock that never goes back, so time spent waiting or preempted counts too.
double nanosecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

namespace {

double cpuClockNanosecondsOf(clockid_t clock, const std::function<void()>& work) {
  auto now = [clock] {
    timespec time{};
    clock_gettime(clock, &time);
    return double(time.tv_sec) * 1e9 + double(time.tv_nsec);
  };
  const double start = now();
  work();
  return now() - start;
}

}  // namespace

// Counts the calling thread alone: sleeping, and work handed to other threads, add nothing.
double threadCpuNanosecondsOf(const std::function<void()>& work) {
  return cpuClockNanosecondsOf(CLOCK_THREAD_CPUTIME_ID, work);
}

// Sums the processor time of all threads, so it can exceed the wall time: two threads busy for 1
// ms each give about 2 ms.
double processCpuNanosecondsOf(const std::function<void()>& work) {
  return cpuClockNanosecondsOf(CLOCK_PROCESS_CPUTIME_ID, work);
}

namespace {

using Clock = double (*)(const std::function<void()>&);

// The count sits behind a shared_ptr because a Run is copied freely: all copies then share one
// calibration.
Run repeatedOn(Clock clock, std::function<void()> work, double seconds) {
  auto repetitions = std::make_shared<long>(0);
  return [clock, work = std::move(work), seconds, repetitions]() -> double {
    // Zero means not calibrated yet. With work of 2,000 ns and 0.01 seconds the count becomes 1e7
    // / 2000 = 5,000; work slower than the whole span still gets 1, so zero never returns.
    if (*repetitions == 0) {
      // The first call warms the caches and tells how long one call takes.
      const double once = std::max(1.0, clock(work));
      *repetitions = std::max(1L, long(seconds * 1e9 / once));
    }
    const long count = *repetitions;
    // The clock is read around the whole batch, not each call, which spreads its own cost over all
    // repetitions.
    const double total = clock([&] {
      for (long i = 0; i < count; ++i) work();
    });
    return total / double(count);
  };
}

}  // namespace

Run repeated(std::function<void()> work, double seconds) { return repeatedOn(nanosecondsOf, std::move(work), seconds); }

Run repeatedInProcessorTime(std::function<void()> work, double seconds) {
  return repeatedOn(processCpuNanosecondsOf, std::move(work), seconds);
}

// Takes its values by copy because nth_element reorders them. An empty list gives 0.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  const std::size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(middle), values.end());
  const double upper = values[middle];
  if (values.size() % 2 != 0) return upper;
  // For an even count the lower middle value is the largest of those before the upper one: {4, 1,
  // 3, 2} has upper 3 and lower 2, giving 2.5.
  const double lower = *std::max_element(values.begin(), values.begin() + std::ptrdiff_t(middle));
  return (lower + upper) / 2;
}

std::vector<double> interleavedMedians(const std::vector<Run>& runs, int rounds) {
  std::vector<std::vector<double>> times(runs.size());
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
      // Each round starts one run further on, so no run always follows the same start: three runs
      // go 0 1 2, then 1 2 0, then 2 0 1. Times are filed under the run's own index, so the result
      // keeps the caller's order.
      const std::size_t which = (i + std::size_t(round)) % runs.size();
      times[which].push_back(runs[which]());
    }
  }
  std::vector<double> medians;
  for (std::vector<double>& each : times) medians.push_back(median(std::move(each)));
  return medians;
}

bool verdict(const std::string& target, bool met, const std::string& measured) {
  std::printf("verdict | %s | %s | %s\n", met ? "met" : "NOT met", target.c_str(), measured.c_str());
  std::fflush(stdout);
  return met;
}

// The unit is chosen before rounding, so 999,999 ns prints as "1000.0 us" and not as 1.00 ms.
std::string formatNanoseconds(double ns) {
  char text[32];
  if (ns >= 1e9) {
    std::snprintf(text, sizeof text, "%.2f s", ns / 1e9);
  } else if (ns >= 1e6) {
    std::snprintf(text, sizeof text, "%.2f ms", ns / 1e6);
  } else if (ns >= 1e3) {
    std::snprintf(text, sizeof text, "%.1f us", ns / 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.1f ns", ns);
  }
  return text;
}

bool ratioVerdict(const std::string& target, const std::string& name, double value, const std::string& baselineName,
                  double baseline, double maxRatio) {
  // A baseline of zero gives an infinite ratio, which fails any finite limit. The comparison uses
  // the unrounded ratio: 1.504 prints as 1.50x yet misses a limit of 1.5.
  const double ratio = baseline > 0 ? value / baseline : INFINITY;
  char measured[256];
  std::snprintf(measured, sizeof measured, "%s %s, %s %s: %.2fx (at most %.2fx)", name.c_str(),
                formatNanoseconds(value).c_str(), baselineName.c_str(), formatNanoseconds(baseline).c_str(), ratio,
                maxRatio);
  return verdict(target, ratio <= maxRatio, measured);
}

void ratioFigure(const std::string& what, const std::string& name, double value, const std::string& baselineName,
                 double baseline) {
  std::printf("figure | %s | %s %s, %s %s: %.2fx\n", what.c_str(), name.c_str(), formatNanoseconds(value).c_str(),
              baselineName.c_str(), formatNanoseconds(baseline).c_str(), baseline > 0 ? value / baseline : INFINITY);
  std::fflush(stdout);
}

// Allows a fixed surplus instead of a factor, which suits tiny baselines: 100 ns with a slack of
// 1,000 ns permits 1.1 us, eleven times as much.
bool slackVerdict(const std::string& target, const std::string& name, double value, const std::string& baselineName,
                  double baseline, double slackNs, const std::string& note) {
  const std::string measured = name + " " + formatNanoseconds(value) + ", " + baselineName + " " +
                               formatNanoseconds(baseline) + ", limit " + formatNanoseconds(baseline + slackNs) +
                               (note.empty() ? "" : "; " + note);
  return verdict(target, value <= baseline + slackNs, measured);
}

// Needs smallN above 1, as its logarithm is a divisor, and largeN no smaller than smallN, as
// std::clamp needs ordered bounds.
Growth judgeGrowth(double smallN, double smallTime, double largeN, double largeTime, double yardstick) {
  Growth g;
  g.step = largeN / smallN;
  g.measured = smallTime > 0 ? largeTime / smallTime : INFINITY;
  // The yardstick allows for memory getting slower with size, but at most by the square root of
  // the step, so that the linear figure stays below the quadratic one.
  const double caches = std::clamp(yardstick, 1.0, std::sqrt(g.step));
  g.linear = g.step * caches;
  g.nLogN = g.step * std::log(largeN) / std::log(smallN) * caches;
  g.quadratic = g.step * g.step;
  // The limit is the geometric mean of linear and quadratic. From 1,000 to 10,000 items with a
  // yardstick of 1, linear is 10, n log n 13.3 and quadratic 100, so the limit is 31.6. For small
  // counts n log n can be higher and wins: from 2 to 20 items it is 43.2.
  g.limit = std::max(std::sqrt(g.linear * g.quadratic), g.nLogN);
  g.met = g.measured <= g.limit;
  return g;
}

std::string describeGrowth(const Growth& g) {
  char text[200];
  std::snprintf(text, sizeof text, "%.1fx over %.0fx the items (linear %.1fx, n log n %.1fx, quadratic %.0fx; at most %.1fx)",
                g.measured, g.step, g.linear, g.nLogN, g.quadratic, g.limit);
  return text;
}

void registerRunPair(const std::string& caseName, const Run& caseRun, const std::string& baselineName,
                     const Run& baselineRun, int iterations) {
  for (const auto& [name, run] : {std::pair{caseName, caseRun}, std::pair{baselineName, baselineRun}}) {
    // The benchmark runs later, when the pair in this loop is gone, so the lambda needs its own
    // copy.
    const Run timed = run;
    benchmark::RegisterBenchmark(name.c_str(), [timed](benchmark::State& state) {
      // A Run returns nanoseconds and the library wants seconds. Manual time makes it report this
      // value and not how long the iteration itself took.
      for (auto _ : state) state.SetIterationTime(timed() * 1e-9);
    })
        ->UseManualTime()
        ->Iterations(iterations)
        ->Unit(benchmark::kMicrosecond);
  }
}

// Unknown arguments end the program with 1 before anything is measured. Otherwise the result is 0
// even when a target is not met: that shows only in the printed lines.
int runWithVerdicts(int argc, char** argv, const std::function<void()>& verdicts) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  verdicts();
  return 0;
}

}  // namespace bench
