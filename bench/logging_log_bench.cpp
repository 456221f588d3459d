// The cost of a log statement: filtered out (the common case for debug lines) and
// written to a discarding console, each beside an empty baseline.
// Target: a filtered-out debug line costs at most a twentieth of a written info line.
#include <benchmark/benchmark.h>
#include <spdlog/sinks/null_sink.h>

#include <string>

#include "bench/verdict.h"
#include "core/log/log.h"
#include "core/log/log_outputs.h"
#include "core/log/log_sinks.h"
#include "core/log/log_topics.h"

namespace {

const vlog::Logger kLog{"chat-service"};
const std::string kId = "0x1234567890abcdef";

void debugLine() { kLog.debug("chat loaded", {{"chatId", kId}, {"count", 42}, {"name", "general chat"}}); }
void infoLine() { kLog.info("chat loaded", {{"chatId", kId}, {"count", 42}, {"name", "general chat"}}); }

void Baseline(benchmark::State& state) {
  std::string id = kId;
  for (auto _ : state) benchmark::DoNotOptimize(id);
}
BENCHMARK(Baseline);

void FilteredOutDebugLine(benchmark::State& state) {
  vlog::setRuntimeLevels(vlog::Level::Info);
  for (auto _ : state) debugLine();
}
BENCHMARK(FilteredOutDebugLine);

void WrittenInfoLine(benchmark::State& state) {
  vlog::setRuntimeLevels(vlog::Level::Info);
  auto previous = vlog::replaceConsoleSink(std::make_shared<spdlog::sinks::null_sink_mt>());
  for (auto _ : state) infoLine();
  vlog::replaceConsoleSink(previous);
}
BENCHMARK(WrittenInfoLine);

void verdicts() {
  vlog::setRuntimeLevels(vlog::Level::Info);
  auto previous = vlog::replaceConsoleSink(std::make_shared<spdlog::sinks::null_sink_mt>());
  const auto medians = bench::interleavedMedians({bench::repeated(debugLine), bench::repeated(infoLine)}, 31);
  vlog::replaceConsoleSink(previous);
  bench::ratioVerdict("a filtered-out debug line at most 1/20 of a written info line", "filtered out", medians[0],
                      "written", medians[1], 0.05);
}

}  // namespace

int main(int argc, char** argv) {
  vlog::initLogOutputs();
  vlog::registerLogTopics();
  return bench::runWithVerdicts(argc, argv, verdicts);
}
