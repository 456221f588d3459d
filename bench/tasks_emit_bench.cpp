// Cost of one event-bus emission to 100 handlers, beside a plain loop calling 100
// std::function handlers with the same work.
#include "core/events/event_emitter.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

constexpr int kHandlers = 100;

struct CountArgs : Args {
  mutable long count = 0;
};

void BM_EmitTo100Handlers(benchmark::State& state) {
  EventEmitter events;
  for (int i = 0; i < kHandlers; ++i)
    events.on("bench:event", [](const Args& a) { ++static_cast<const CountArgs&>(a).count; });
  CountArgs args;
  for (auto _ : state) {
    events.emitEvent("bench:event", args);
    benchmark::DoNotOptimize(args.count);
  }
  state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(BM_EmitTo100Handlers);

// Baseline: the same handlers stored in a vector and called in a loop.
void BM_Baseline100StdFunctions(benchmark::State& state) {
  std::vector<std::function<void(const Args&)>> handlers;
  for (int i = 0; i < kHandlers; ++i)
    handlers.emplace_back([](const Args& a) { ++static_cast<const CountArgs&>(a).count; });
  CountArgs args;
  for (auto _ : state) {
    for (const auto& handler : handlers) handler(args);
    benchmark::DoNotOptimize(args.count);
  }
  state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(BM_Baseline100StdFunctions);

// Baseline with the copy of the handler list that a re-entrant emission needs.
void BM_BaselineCopyThenCall(benchmark::State& state) {
  std::vector<std::function<void(const Args&)>> handlers;
  for (int i = 0; i < kHandlers; ++i)
    handlers.emplace_back([](const Args& a) { ++static_cast<const CountArgs&>(a).count; });
  CountArgs args;
  for (auto _ : state) {
    auto copy = handlers;
    for (const auto& handler : copy) handler(args);
    benchmark::DoNotOptimize(args.count);
  }
  state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(BM_BaselineCopyThenCall);

}  // namespace

BENCHMARK_MAIN();
