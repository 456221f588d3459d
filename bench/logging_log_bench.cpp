// The cost of a log statement: filtered out (the common case for debug lines) and
// written to a discarding console, each beside an empty baseline.
#include <benchmark/benchmark.h>
#include <spdlog/sinks/null_sink.h>

#include <string>

#include "core/log/log.h"
#include "core/log/log_outputs.h"
#include "core/log/log_sinks.h"
#include "core/log/log_topics.h"

namespace {

const vlog::Logger kLog{"chat-service"};

void Baseline(benchmark::State& state) {
  std::string id = "0x1234567890abcdef";
  for (auto _ : state) benchmark::DoNotOptimize(id);
}
BENCHMARK(Baseline);

void FilteredOutDebugLine(benchmark::State& state) {
  vlog::setRuntimeLevels(vlog::Level::Info);
  const std::string id = "0x1234567890abcdef";
  for (auto _ : state) kLog.debug("chat loaded", {{"chatId", id}, {"count", 42}, {"name", "general chat"}});
}
BENCHMARK(FilteredOutDebugLine);

void WrittenInfoLine(benchmark::State& state) {
  vlog::setRuntimeLevels(vlog::Level::Info);
  auto previous = vlog::replaceConsoleSink(std::make_shared<spdlog::sinks::null_sink_mt>());
  const std::string id = "0x1234567890abcdef";
  for (auto _ : state) kLog.info("chat loaded", {{"chatId", id}, {"count", 42}, {"name", "general chat"}});
  vlog::replaceConsoleSink(previous);
}
BENCHMARK(WrittenInfoLine);

}  // namespace

int main(int argc, char** argv) {
  vlog::initLogOutputs();
  vlog::registerLogTopics();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
