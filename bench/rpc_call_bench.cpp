// The cost of one callPrivateRPC round trip on the fake backend (request text, the
// call, the copy and Free of the reply, the envelope decoding), beside the bare call
// of the fake's CallPrivateRPC export with a prepared request.
#include "core/log/log_outputs.h"
#include "core/rpc/rpc_core.h"
#include "platform/backend/fake/fake_backend.h"
#include "platform/backend/veltrix_backend.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

constexpr const char* kResult = R"({"accounts":[{"address":"0x00112233445566778899aabbccddeeff00112233","name":"Main"}],"total":1})";

void scriptFake() {
  fake_backend::reset();
  fake_backend::script("wallet_getAccounts", kResult);
}

nlohmann::ordered_json params() { return nlohmann::ordered_json::array({"0x0011", 7, true}); }

void BM_BaselineBareExport(benchmark::State& state) {
  scriptFake();
  std::string request = R"({"jsonrpc":"2.0","id":1,"method":"wallet_getAccounts","params":["0x0011",7,true]})";
  for (auto _ : state) {
    char* reply = CallPrivateRPC(request.data());
    benchmark::DoNotOptimize(reply);
    Free(reply);
  }
}
BENCHMARK(BM_BaselineBareExport);

void BM_CallPrivateRPC(benchmark::State& state) {
  scriptFake();
  const auto payload = params();
  for (auto _ : state) {
    auto response = callPrivateRPC("wallet_getAccounts", payload);
    benchmark::DoNotOptimize(response);
  }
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

}  // namespace

// The debug lines of each call are filtered out as in normal running, so the
// numbers are those of the call rather than of console output.
int main(int argc, char** argv) {
  vlog::exchangeConsoleLevel(vlog::Level::Info);
  vlog::exchangeFileLevel(vlog::Level::Info);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
