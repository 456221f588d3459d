// The cost of building request parameters: a request record written through its
// field table into a tree (the road of the activity center and dapp permission
// wrappers) beside the same tree built member by member, and the route request.
// Target: the record written through its field table within 1.5x of the tree by hand.
#include "services/backend_calls/activity_center_calls.h"
#include "services/backend_calls/router_calls.h"
#include "core/json/json_tree.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "bench/verdict.h"

namespace {

using Json = nlohmann::ordered_json;

const auto kRequest = std::make_shared<backend_calls::ActivityCenterNotificationsRequest>(
    backend_calls::ActivityCenterNotificationsRequest{"cursor-0001", 50, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 3});

void treeByHand() {
  Json tree = Json::object();
  tree["cursor"] = kRequest->cursor;
  tree["limit"] = kRequest->limit;
  tree["activityTypes"] = kRequest->activityTypes;
  tree["readType"] = kRequest->readType;
  benchmark::DoNotOptimize(tree);
}

void recordToTree() {
  auto tree = records::toTree(kRequest);
  benchmark::DoNotOptimize(tree);
}

void BM_BaselineTreeByHand(benchmark::State& state) {
  for (auto _ : state) treeByHand();
}
BENCHMARK(BM_BaselineTreeByHand);

void BM_RequestRecordToTree(benchmark::State& state) {
  for (auto _ : state) recordToTree();
}
BENCHMARK(BM_RequestRecordToTree);

void BM_BuildRouterInputParams(benchmark::State& state) {
  backend_calls::RouterInputParams p;
  p.uuid = "0f8e2c3a-9d1b-4c55-8a7e-123456789abc";
  p.sendType = 1;
  p.addrFrom = "0x00112233445566778899aabbccddeeff00112233";
  p.addrTo = "0x33221100ffeeddccbbaa99887766554433221100";
  p.amountIn = "0xde0b6b3a7640000";
  p.amountOut = "0x0";
  p.tokenKey = "ETH";
  p.fromChainID = 1;
  p.toChainID = 10;
  p.slippagePercentage = 0.5;
  p.extraParamsTable = {{"username", "alice"}};
  for (auto _ : state) {
    auto params = backend_calls::buildRouterInputParams(p, nullptr);
    benchmark::DoNotOptimize(params);
  }
}
BENCHMARK(BM_BuildRouterInputParams);

void verdicts() {
  const auto medians = bench::interleavedMedians({bench::repeated(recordToTree), bench::repeated(treeByHand)}, 31);
  bench::ratioVerdict("a request record to its tree within 1.5x of the tree built by hand", "record", medians[0],
                      "by hand", medians[1], 1.5);
}

}  // namespace

int main(int argc, char** argv) { return bench::runWithVerdicts(argc, argv, verdicts); }
