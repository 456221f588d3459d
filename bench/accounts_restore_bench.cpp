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
#include "bench/verdict.h"

namespace {

using Clock = std::chrono::steady_clock;
using accounts_bench::lib;
using accounts_bench::take;

const std::string kPhrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";

// Returns a copy of the text built once, because deriveForPaths takes a mutable char* and each
// call needs a buffer of its own.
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

// BIP39 salts the derivation with the word "mnemonic" followed by the passphrase, so a change to
// Bip39Passphrase in request() has to be matched here.
double bareSeedMs() {
  static const std::string salt = "mnemonic";
  // 64 bytes are exactly one SHA-512 output block; a 65th byte would need a second block and
  // double the work.
  unsigned char seed[64];
  const auto start = Clock::now();
  lib().pbkdf2(kPhrase.data(), static_cast<int>(kPhrase.size()), reinterpret_cast<const unsigned char*>(salt.data()),
               static_cast<int>(salt.size()), 2048, lib().sha512, sizeof seed, seed);
  benchmark::DoNotOptimize(seed);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The request is copied before the clock starts, while copying and freeing the reply count as part
// of the call. Whichever timed call comes first also loads the libraries inside lib(); the verdict
// compares medians, which one slow sample hardly moves.
double fivePathsMs() {
  std::string text = request();
  const auto start = Clock::now();
  const std::string reply = take(lib().deriveForPaths(text.data()));
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (reply.find("\"derived\"") == std::string::npos) std::fprintf(stderr, "derivation failed\n");
  return ms;
}

void BM_BareBip39Seed(benchmark::State& state) {
  // SetIterationTime takes seconds, hence the division: 1.5 ms is passed as 0.0015.
  for (auto _ : state) state.SetIterationTime(bareSeedMs() / 1000.0);
}
BENCHMARK(BM_BareBip39Seed)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FiveProfilePathsFromPhrase(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(fivePathsMs() / 1000.0);
}
BENCHMARK(BM_FiveProfilePathsFromPhrase)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWithVerdicts(argc, argv, [] {
    // Milliseconds become nanoseconds here, so 1.5 ms is 1,500,000.
    const auto medians = bench::interleavedMedians(
        {[] { return fivePathsMs() * 1e6; }, [] { return bareSeedMs() * 1e6; }}, 41);
    bench::ratioVerdict("five fixed paths from a phrase within 2x a bare BIP39 seed", "five paths", medians[0],
                        "seed", medians[1], 2.0);
  });
}
