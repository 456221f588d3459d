// Taking in a token refresh: onAsyncRefreshTokensDone with 20,000 tokens of interest
// and 100,000 of all tokens, the main thread's time from the result's handle to the
// events, beside the worker's assembly of that same result from the backend's replies.
// Target: the take-in at most 2 % of the assembly.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/messages_new_signal.h"
#include "bench/verdict.h"
#include "core/events/event_emitter.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "services/token/async_tasks.h"
#include "services/token/service.h"
#include "services/token/token_results.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kTokensOfInterest = 20000;
constexpr int kAllTokens = 100000;
constexpr int kChainsPerGroup = 4;

std::string address(int n) {
  char text[43];
  std::snprintf(text, sizeof text, "0x%040x", n + 1);
  return text;
}

Json tokens(int count) {
  Json list = Json::array();
  for (int n = 0; n < count; ++n) {
    const int group = n / kChainsPerGroup;
    list.push_back({{"crossChainId", "group-" + std::to_string(group)},
                    {"address", address(n)},
                    {"name", "Token " + std::to_string(group)},
                    {"symbol", "T" + std::to_string(group)},
                    {"decimals", 18},
                    {"chainId", 1 + n % kChainsPerGroup},
                    {"logoUri", "ipfs://Qm" + std::to_string(group)},
                    {"custom", false},
                    {"communityData", {{"id", ""}, {"name", ""}, {"color", ""}, {"image", ""}}}});
  }
  return list;
}

void verdicts() {
  bench::quietLines();
  const Json interest = tokens(kTokensOfInterest);
  const Json all = tokens(kAllTokens);
  const Json preferences = Json::array({{{"key", "group-1"}, {"position", 1}, {"groupPosition", 1},
                                         {"visible", true}, {"communityId", ""}}});
  auto events = std::make_shared<EventEmitter>();
  auto pool = std::make_shared<ThreadPool>(1);
  token::Service service(events, pool, nullptr, nullptr);
  // Handles of parked results count up from 1 in this process.
  std::uint64_t nextHandle = 1;
  // The replaced caches go to the release queue: wait for it between rounds, so that no
  // round pays for the one before.

  const auto medians = bench::interleavedMedians(
      {[&] {
         QObjectTaskArg arg;
         deliverTaskResultByRef(arg, token::buildRefreshTokensResult(0, interest, preferences, all));
         const QString handle = QString::number(nextHandle++);
         const double ns = bench::threadCpuNanosecondsOf([&] { service.onAsyncRefreshTokensDone(handle); });
         if (service.tokensByKey().size() != kTokensOfInterest) std::abort();
         service.drainReleases();
         return ns;
       },
       [&] {
         return bench::threadCpuNanosecondsOf([&] {
           auto result = token::buildRefreshTokensResult(0, interest, preferences, all);
           benchmark::DoNotOptimize(result);
         });
       }},
      9);
  bench::ratioVerdict("token refresh take-in at most 2 % of the worker's assembly",
                      "onAsyncRefreshTokensDone (20,000 + 100,000 tokens)", medians[0], "the assembly", medians[1],
                      0.02);
  pool->shutdown();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return bench::runWithVerdicts(argc, argv, verdicts);
}
