// Logging in to a profile whose token table holds many tokens, in the whole program on the
// local backend, offscreen: the peak resident memory of the login and the longest the main
// thread went without turning its event loop, from AppController::load until five seconds
// after mainLoaded (the token list read and its models built meanwhile). Each round runs
// in a fresh process (this program again) on a fresh data folder: a new profile logged in
// and its token table filled with tokens of their own groups before the clock starts.
// Beside 100,000 tokens, in the same rounds, 10,000. Targets: with 100,000 tokens a peak
// under 2 times that with 10,000, and no main-thread gap over 100 ms.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/child_process.h"
#include "bench/local_chat_window.h"
#include "bench/program_login.h"
#include "bench/verdict.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/sqlite_db.h"
#include "platform/backend/local/token_store.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kChildFlag = "--child-tokens";
constexpr const char* kMarker = "tokens measured:";
constexpr int kRounds = 3;
constexpr int kMany = 100000;
constexpr int kFew = 10000;
constexpr double kMaxRatio = 2.0;
constexpr double kMaxGapNs = 100e6;
constexpr int kSettleMs = 5000;

// `count` ERC-20 tokens on chain 1, each a group of its own, in the profile's token table.
void storeTokens(int count) {
  bench::writeLocked([&](local_backend::ProfileDb& profile) {
    local_backend::TokenStore seeded(profile.db());
    for (int n = 0; n < count; ++n) {
      char address[43];
      std::snprintf(address, sizeof address, "0x%040x", n + 0x100000);
      const Json record{{"crossChainId", "bench-token-" + std::to_string(n)},
                        {"address", address},
                        {"name", "Bench token " + std::to_string(n)},
                        {"symbol", "BT" + std::to_string(n)},
                        {"decimals", 18},
                        {"chainId", 1},
                        {"logoUri", ""},
                        {"custom", false},
                        {"communityData", {{"id", ""}, {"name", ""}, {"color", ""}, {"image", ""}}}};
      profile.db().run("INSERT INTO tokens (key, chain_id, test, record) VALUES (?, ?, ?, ?)",
                       {local_backend::tokenKeyOf(1, address), 1LL, 0LL, record.dump()});
    }
  });
}

// A child round: prints "tokens measured: <peak KiB> <longest gap ns> <KiB at the end>".
int runLogin(int argc, char** argv, const std::string& dataDir, int tokens) {
  bench::ChildProgram child(argc, argv, dataDir);
  if (child.failure()) return child.failure();
  storeTokens(tokens);
  bench::LoadedProgram program;
  if (!program.ok()) return 4;
  bench::MainThreadGaps gaps;
  gaps.start();
  program.load();
  if (!bench::eventsUntil([&] { return program.mainView().getMainLoaded(); }, 60000)) {
    std::puts("mainLoaded never came");
    return 5;
  }
  bench::eventsUntil([] { return false; }, kSettleMs);
  const double longestGap = gaps.stop();
  std::printf("%s %ld %.0f %ld\n", kMarker, bench::statusKib("VmHWM:"), longestGap, bench::statusKib());
  std::fflush(stdout);
  return 0;
}

int runRounds(const std::string& self) {
  const int counts[] = {kFew, kMany};
  std::vector<double> peaks[2], gaps[2], ends[2];
  for (int round = 0; round < kRounds; ++round) {
    for (int k = 0; k < 2; ++k) {
      const int which = (k + round) % 2;
      const std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                            ("veltrix-tokens-login-bench-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(round) + "-" + std::to_string(which));
      std::filesystem::remove_all(dataDir);
      const bench::ChildRun run =
          bench::runChild({self, kChildFlag, dataDir.string(), std::to_string(counts[which])}, kMarker);
      std::filesystem::remove_all(dataDir);
      const auto at = run.output.find(kMarker);
      long peak = 0, end = 0;
      double gap = 0;
      if (!run.ok || at == std::string::npos ||
          std::sscanf(run.output.c_str() + at + std::strlen(kMarker), "%ld %lf %ld", &peak, &gap, &end) != 3) {
        std::fprintf(stderr, "a round of %d tokens failed:\n%s\n", counts[which], run.output.c_str());
        bench::verdict("a login with many tokens reaches mainLoaded", false, "a child failed");
        return 1;
      }
      std::printf("round %d, %d tokens: peak RSS %.1f MB, %.1f MB at the end, longest main-thread gap %s\n", round,
                  counts[which], double(peak) / 1024, double(end) / 1024, bench::formatNanoseconds(gap).c_str());
      std::fflush(stdout);
      peaks[which].push_back(double(peak) / 1024);
      gaps[which].push_back(gap);
      ends[which].push_back(double(end) / 1024);
    }
  }
  const double fewPeak = bench::median(peaks[0]);
  const double manyPeak = bench::median(peaks[1]);
  char measured[256];
  std::snprintf(measured, sizeof measured, "peak RSS 100,000 tokens %.1f MB, 10,000 tokens %.1f MB: %.2fx (at most %.2fx)",
                manyPeak, fewPeak, manyPeak / fewPeak, kMaxRatio);
  bench::verdict("a login with 100,000 tokens in the token table: peak RSS under 2x that with 10,000",
                 manyPeak < kMaxRatio * fewPeak, measured);
  const double manyGap = bench::median(gaps[1]);
  bench::verdict("a login with 100,000 tokens in the token table: no main-thread gap over 100 ms",
                 manyGap <= kMaxGapNs,
                 "longest gap " + bench::formatNanoseconds(manyGap) + " (median of the rounds' longest; 10,000 tokens " +
                     bench::formatNanoseconds(bench::median(gaps[0])) + ")");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc > 3 && std::strcmp(argv[1], kChildFlag) == 0) return runLogin(argc, argv, argv[2], std::atoi(argv[3]));
  return runRounds(std::filesystem::canonical("/proc/self/exe").string());
}
