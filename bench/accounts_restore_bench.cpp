// Restore's key work on the local backend: the five fixed paths of a profile derived
// from a recovery phrase (CreateAccountFromMnemonicAndDeriveAccountsForPaths, seed
// included), beside a bare BIP39 seed (PBKDF2-HMAC-SHA512, 2048 rounds) of the same
// phrase in the same run. Target: at most twice the seed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "accounts_bench_library.h"

namespace {

using Clock = std::chrono::steady_clock;
using accounts_bench::lib;
using accounts_bench::median;
using accounts_bench::take;

const std::string kPhrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";

std::string request() {
  static const std::string text =
      nlohmann::ordered_json{{"mnemonicPhrase", kPhrase},
                             {"paths",
                              {"m/43'/60'/1581'/0'/0", "m/43'/60'/1581'/1'/0", "m/43'/60'/1581'", "m/44'/60'/0'/0",
                               "m/44'/60'/0'/0/0"}},
                             {"Bip39Passphrase", ""}}
          .dump();
  return text;
}

double bareSeedMs() {
  static const std::string salt = "mnemonic";
  unsigned char seed[64];
  const auto start = Clock::now();
  lib().pbkdf2(kPhrase.data(), static_cast<int>(kPhrase.size()), reinterpret_cast<const unsigned char*>(salt.data()),
               static_cast<int>(salt.size()), 2048, lib().sha512, sizeof seed, seed);
  benchmark::DoNotOptimize(seed);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double fivePathsMs() {
  std::string text = request();
  const auto start = Clock::now();
  const std::string reply = take(lib().deriveForPaths(text.data()));
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (reply.find("\"derived\"") == std::string::npos) std::fprintf(stderr, "derivation failed\n");
  return ms;
}

void BM_BareBip39Seed(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(bareSeedMs() / 1000.0);
}
BENCHMARK(BM_BareBip39Seed)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FiveProfilePathsFromPhrase(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(fivePathsMs() / 1000.0);
}
BENCHMARK(BM_FiveProfilePathsFromPhrase)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // Alternating rounds, so that both sides see the same machine load.
  std::vector<double> seed, paths;
  for (int i = 0; i < 41; ++i) {
    seed.push_back(bareSeedMs());
    paths.push_back(fivePathsMs());
  }
  const double s = median(seed), p = median(paths);
  std::printf("target: five fixed paths from a phrase within 2 x a bare BIP39 seed: median %.3f ms, seed %.3f ms, "
              "ratio %.2f, 41 rounds; verdict: %s\n",
              p, s, p / s, p <= 2.0 * s ? "met" : "NOT met");
  return 0;
}
