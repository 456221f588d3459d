// The cost of one callPrivateRPC round trip on the fake backend (request text, the
// call, the copy and Free of the reply, the envelope decoding), beside the bare call
// of the fake's CallPrivateRPC export with a prepared request.
// Target: a round trip within 2x of the bare export (the client's own work, the request text
// and the envelope decoding, at most as much as the backend's side of the call).
#include "core/log/log_outputs.h"
#include "core/rpc/rpc_core.h"
#include "platform/backend/fake/fake_backend.h"
#include "platform/backend/veltrix_backend.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

#include "bench/verdict.h"

namespace {

constexpr const char* kResult = R"({"accounts":[{"address":"0x00112233445566778899aabbccddeeff00112233","name":"Main"}],"total":1})";

void scriptFake() {
  fake_backend::reset();
  fake_backend::script("wallet_getAccounts", kResult);
}

nlohmann::ordered_json params() { return nlohmann::ordered_json::array({"0x0011", 7, true}); }

std::string g_request = R"({"jsonrpc":"2.0","id":1,"method":"wallet_getAccounts","params":["0x0011",7,true]})";

void bareExport() {
  char* reply = CallPrivateRPC(g_request.data());
  benchmark::DoNotOptimize(reply);
  Free(reply);
}

void roundTrip() {
  static const auto payload = params();
  auto response = callPrivateRPC("wallet_getAccounts", payload);
  benchmark::DoNotOptimize(response);
}

void BM_BaselineBareExport(benchmark::State& state) {
  scriptFake();
  for (auto _ : state) bareExport();
}
BENCHMARK(BM_BaselineBareExport);

void BM_CallPrivateRPC(benchmark::State& state) {
  scriptFake();
  for (auto _ : state) roundTrip();
}
BENCHMARK(BM_CallPrivateRPC);

void BM_CallPrivateRPCNoDecode(benchmark::State& state) {
  scriptFake();
  const auto payload = params();
  for (auto _ : state) {
    auto reply = callPrivateRPCNoDecode("wallet_getAccounts", payload);
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_CallPrivateRPCNoDecode);

void verdicts() {
  scriptFake();
  const auto medians = bench::interleavedMedians({bench::repeated(roundTrip), bench::repeated(bareExport)}, 31);
  bench::ratioVerdict("a callPrivateRPC round trip within 2x of the bare export", "round trip", medians[0],
                      "bare export", medians[1], 2.0);
}

}  // namespace

// The debug lines of each call are filtered out as in normal running, so the
// numbers are those of the call rather than of console output.
int main(int argc, char** argv) {
  vlog::exchangeConsoleLevel(vlog::Level::Info);
  vlog::exchangeFileLevel(vlog::Level::Info);
  return bench::runWithVerdicts(argc, argv, verdicts);
}
