// What every benchmark's verdict is made of: runs of a case and of its baseline interleaved
// in rounds within one process, the median of each over the rounds, and one verdict line per
// target. On a shared machine the load, the clock frequency and the caches change from one
// second to the next; runs that alternate meet the same state, and the median drops the
// rounds a neighbour disturbed.
//
//   const auto medians = bench::interleavedMedians({bench::repeated(decode), bench::repeated(parse)}, 21);
//   bench::ratioVerdict("intake within 1.3x of the decoder alone", "intake", medians[0], "decoder",
//                       medians[1], 1.3);
//
// A verdict line reads "verdict | met | <target> | <what was measured>" ("NOT met" when it is
// not); scripts/run_benchmarks.sh collects them into the table `make bench` ends with.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

// One measurement of a case, in nanoseconds: smaller is better. It may prepare its input
// before it starts its clock.
using Run = std::function<double()>;

// The nanoseconds one call of `work` takes.
double nanosecondsOf(const std::function<void()>& work);

// The processor time the calling thread spends in one call of `work`, in nanoseconds: what a
// run that waits (for a frame, say) costs without the waiting.
double threadCpuNanosecondsOf(const std::function<void()>& work);

// The processor time all of the process's threads spend while `work` runs, in nanoseconds:
// for a road that hands its work between threads kept on one processor
// (bench/one_processor.h), what the road costs there without the slices the processor gave
// other processes between its hand-overs.
double processCpuNanosecondsOf(const std::function<void()>& work);

// A run of `work` repeated often enough to last about `seconds` (counted once, on the first
// call), giving the nanoseconds per call: short operations are timed in batches.
Run repeated(std::function<void()> work, double seconds = 0.003);

// The same in the processor time of the whole process, for work whose process does nothing
// else meanwhile (its other threads wait): on a loaded machine the wall clock of such a batch
// also counts the slices other processes held the processor, which change from one batch to
// the next by more than the work does.
Run repeatedInProcessorTime(std::function<void()> work, double seconds = 0.003);

// The median of the values (the mean of the middle two for an even count); 0 for none.
double median(std::vector<double> values);

// Runs every run once per round for `rounds` rounds, the order turning by one each round so
// that none is always first, and gives the median of each, in the order of `runs`.
std::vector<double> interleavedMedians(const std::vector<Run>& runs, int rounds);

// Prints the verdict line and gives `met`.
bool verdict(const std::string& target, bool met, const std::string& measured);

// Met when `value` is at most `maxRatio` times `baseline`.
bool ratioVerdict(const std::string& target, const std::string& name, double value, const std::string& baselineName,
                  double baseline, double maxRatio);

// A figure beside its baseline, without a verdict: "figure | <what> | <name> 1.2 ms,
// <baselineName> 0.8 ms: 1.50x". For a comparison kept to be read, not to be met.
void ratioFigure(const std::string& what, const std::string& name, double value, const std::string& baselineName,
                 double baseline);

// Met when `value` is at most `baseline` plus `slackNs`; `note`, when given, ends the
// measured text.
bool slackVerdict(const std::string& target, const std::string& name, double value, const std::string& baselineName,
                  double baseline, double slackNs, const std::string& note = "");

// How a time grew from `smallN` to `largeN` items beside what linear, n log n and quadratic
// growth give over the same step. The limit is the geometric middle between linear and
// quadratic growth (closer to linear on a log scale passes), or n log n growth where that
// is higher. `yardstick` is how much the time per item of a linear yardstick (reads at
// random places of the same data) grew over the step: the caches' share, which linear and
// n log n growth are credited with, at most the square root of the step, and quadratic
// growth never is, so that a quadratic case cannot pass.
struct Growth {
  double step = 0;       // largeN / smallN
  double measured = 0;   // largeTime / smallTime
  double linear = 0;     // step, times the yardstick's growth
  double nLogN = 0;      // step * log(largeN) / log(smallN), times the yardstick's growth
  double quadratic = 0;  // step squared
  double limit = 0;
  bool met = false;
};
Growth judgeGrowth(double smallN, double smallTime, double largeN, double largeTime, double yardstick = 1);

// "10.8x over 10x the items (linear 10.0x, n log n 12.5x, quadratic 100x; at most 31.6x)".
std::string describeGrowth(const Growth& growth);

// Registers a case and its baseline as two Google benchmarks (their numbers, for a reader):
// each iteration is timed by one run of its own, `iterations` iterations each, in
// microseconds.
void registerRunPair(const std::string& caseName, const Run& caseRun, const std::string& baselineName,
                     const Run& baselineRun, int iterations);

// The one instance of a benchmark's subject, made on first use (once the application
// object exists) and shared by the registered benchmarks and the verdicts.
template <class Subject>
Subject& shared() {
  static Subject instance;
  return instance;
}

// The main of a benchmark: runs the registered Google benchmarks (their numbers, for a
// reader), then `verdicts`, which measures in interleaved rounds and prints the verdict lines.
int runWithVerdicts(int argc, char** argv, const std::function<void()>& verdicts);

// "1.23 ms", "45.6 us", "789 ns": a time in nanoseconds with a readable unit.
std::string formatNanoseconds(double ns);

}  // namespace bench
