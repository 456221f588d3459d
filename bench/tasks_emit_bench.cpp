// Cost of one event-bus emission to 100 handlers, beside a plain loop calling 100
// std::function handlers with the same work, and that loop over a copy of the handler
// list (what a re-entrant emission needs).
// Target: an emission within 1.5x of the plain loop (the bus copies no handler list: its
// snapshot is shared), also for an emission through an event's declaration to handlers
// that take its record typed.
#include "core/events/event_emitter.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "bench/verdict.h"

namespace {

constexpr int kHandlers = 100;

struct CountArgs : Args {
  mutable long count = 0;
};

constexpr Event<CountArgs> kDeclaredEvent{"bench:declared"};

using Handlers = std::vector<std::function<void(const Args&)>>;

void countCall(const Args& a) { ++static_cast<const CountArgs&>(a).count; }
void countTyped(const CountArgs& a) { ++a.count; }

struct Fixture {
  Fixture() {
    for (int i = 0; i < kHandlers; ++i) {
      events.on("bench:event", [](const Args& a) { countCall(a); });
      events.on(kDeclaredEvent, [](const CountArgs& a) { countTyped(a); });
      handlers.emplace_back([](const Args& a) { countCall(a); });
    }
  }
  void emit() {
    events.emitEvent("bench:event", args);
    benchmark::DoNotOptimize(args.count);
  }
  void emitDeclared() {
    events.emitEvent(kDeclaredEvent, args);
    benchmark::DoNotOptimize(args.count);
  }
  void callAll() {
    for (const auto& handler : handlers) handler(args);
    benchmark::DoNotOptimize(args.count);
  }
  void copyThenCall() {
    auto copy = handlers;
    for (const auto& handler : copy) handler(args);
    benchmark::DoNotOptimize(args.count);
  }
  EventEmitter events;
  Handlers handlers;
  CountArgs args;
};

template <void (Fixture::*Work)()>
void measure(benchmark::State& state) {
  Fixture fixture;
  for (auto _ : state) (fixture.*Work)();
  state.SetItemsProcessed(state.iterations() * kHandlers);
}

void BM_EmitTo100Handlers(benchmark::State& state) { measure<&Fixture::emit>(state); }
void BM_EmitDeclaredTo100TypedHandlers(benchmark::State& state) { measure<&Fixture::emitDeclared>(state); }
void BM_Baseline100StdFunctions(benchmark::State& state) { measure<&Fixture::callAll>(state); }
void BM_BaselineCopyThenCall(benchmark::State& state) { measure<&Fixture::copyThenCall>(state); }
BENCHMARK(BM_EmitTo100Handlers);
BENCHMARK(BM_EmitDeclaredTo100TypedHandlers);
BENCHMARK(BM_Baseline100StdFunctions);
BENCHMARK(BM_BaselineCopyThenCall);

void verdicts() {
  Fixture fixture;
  const auto medians = bench::interleavedMedians(
      {bench::repeated([&] { fixture.emit(); }), bench::repeated([&] { fixture.callAll(); }),
       bench::repeated([&] { fixture.emitDeclared(); })},
      31);
  bench::ratioVerdict("an emission to 100 handlers within 1.5x of a loop calling 100 std::functions", "emission",
                      medians[0], "loop", medians[1], 1.5);
  bench::ratioVerdict("a declared emission to 100 typed handlers within 1.5x of a loop calling 100 std::functions",
                      "declared emission", medians[2], "loop", medians[1], 1.5);
}

}  // namespace

int main(int argc, char** argv) { return bench::runWithVerdicts(argc, argv, verdicts); }
