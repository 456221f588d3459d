// Logging in to a profile whose token table holds many tokens, in the whole program on the
// local backend, offscreen: the peak resident memory of the login and the longest the main
// thread went without turning its event loop, from AppController::load until five seconds
// after mainLoaded (the token list read and its models built meanwhile). Each round runs
// in a fresh process (this program again) on a fresh data folder: a new profile logged in
// and its token table filled with tokens of their own groups before the clock starts.
// Beside 100,000 tokens, in the same rounds, 10,000. Targets: with 100,000 tokens a peak
// under 2 times that with 10,000, and no main-thread gap over 100 ms.
//
// The longest gap is told apart by where it falls: AppController::load is one call on the
// main thread (the services' start and the main window's QML), so the gap that holds it is
// at least as long as the call; the gaps after it are those of the token list's arrival and
// its models. Each round also says the heap in use at the end (malloc's own count), which
// tells live data from memory the allocator keeps.
#include <malloc.h>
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

// A child round: prints "tokens measured: <peak KiB> <longest gap ns> <KiB at the end>
// <ns in AppController::load> <longest gap after it, ns> <heap in use at the end, KiB>".
int runLogin(int argc, char** argv, const std::string& dataDir, int tokens) {
  bench::ChildProgram child(argc, argv, dataDir);
  if (child.failure()) return child.failure();
  storeTokens(tokens);
  bench::LoadedProgram program;
  if (!program.ok()) return 4;
  bench::MainThreadGaps gaps;
  bench::MainThreadGaps gapsAfterLoad;
  gaps.start();
  QElapsedTimer loading;
  loading.start();
  program.load();
  const double loadNs = double(loading.nsecsElapsed());
  gapsAfterLoad.start();
  if (!bench::eventsUntil([&] { return program.mainView().getMainLoaded(); }, 60000)) {
    std::puts("mainLoaded never came");
    return 5;
  }
  bench::eventsUntil([] { return false; }, kSettleMs);
  const double longestGap = gaps.stop();
  const double longestAfterLoad = gapsAfterLoad.stop();
  const double heapKib = double(mallinfo2().uordblks) / 1024;
  std::printf("%s %ld %.0f %ld %.0f %.0f %.0f\n", kMarker, bench::statusKib("VmHWM:"), longestGap, bench::statusKib(),
              loadNs, longestAfterLoad, heapKib);
  std::fflush(stdout);
  return 0;
}

int runRounds(const std::string& self) {
  const int counts[] = {kFew, kMany};
  std::vector<double> peaks[2], gaps[2], ends[2], loads[2], afterLoad[2];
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
      double gap = 0, load = 0, after = 0, heap = 0;
      if (!run.ok || at == std::string::npos ||
          std::sscanf(run.output.c_str() + at + std::strlen(kMarker), "%ld %lf %ld %lf %lf %lf", &peak, &gap, &end,
                      &load, &after, &heap) != 6) {
        std::fprintf(stderr, "a round of %d tokens failed:\n%s\n", counts[which], run.output.c_str());
        bench::verdict("a login with many tokens reaches mainLoaded", false, "a child failed");
        return 1;
      }
      std::printf(
          "round %d, %d tokens: peak RSS %.1f MB, %.1f MB at the end (heap in use %.1f MB), longest main-thread gap %s "
          "(AppController::load took %s; longest gap after it %s)\n",
          round, counts[which], double(peak) / 1024, double(end) / 1024, heap / 1024, bench::formatNanoseconds(gap).c_str(),
          bench::formatNanoseconds(load).c_str(), bench::formatNanoseconds(after).c_str());
      std::fflush(stdout);
      peaks[which].push_back(double(peak) / 1024);
      gaps[which].push_back(gap);
      ends[which].push_back(double(end) / 1024);
      loads[which].push_back(load);
      afterLoad[which].push_back(after);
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
                     bench::formatNanoseconds(bench::median(gaps[0])) + "); AppController::load alone took " +
                     bench::formatNanoseconds(bench::median(loads[1])) + " (10,000 tokens " +
                     bench::formatNanoseconds(bench::median(loads[0])) + ")");
  const double manyAfterLoad = bench::median(afterLoad[1]);
  bench::verdict("a login with 100,000 tokens in the token table: no main-thread gap over 100 ms after AppController::load "
                 "(the token list's arrival and its models)",
                 manyAfterLoad <= kMaxGapNs,
                 "longest gap after it " + bench::formatNanoseconds(manyAfterLoad) + " (10,000 tokens " +
                     bench::formatNanoseconds(bench::median(afterLoad[0])) + ")");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc > 3 && std::strcmp(argv[1], kChildFlag) == 0) return runLogin(argc, argv, argv[2], std::atoi(argv[3]));
  return runRounds(std::filesystem::canonical("/proc/self/exe").string());
}
