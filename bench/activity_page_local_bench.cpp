// The local backend's filtered activity page on a long history: the first page of ten
// received transfers on chains 1 and 10 of an account with 100,000 stored transfers,
// beside the same page of an account with 1,000, in one profile, the two alternating
// round by round. Half the transfers are received, on chains 1, 10 and 137 in turn.
// Targets: the long history's page within 20 ms (an index seek, not a scan), and at most
// 3 times the short one's.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>

#include "bench/local_chat_window.h"
#include "bench/verdict.h"
#include "platform/backend/local/activity_history.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/local/profile_db.h"

namespace {

namespace history = local_backend::activity_history;

constexpr int kRounds = 21;
const std::string kLong = "0x1000000000000000000000000000000000000001";
const std::string kShort = "0x1000000000000000000000000000000000000002";

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void store(const std::string& account, int count) {
  bench::writeLocked([&](local_backend::ProfileDb& profile) {
    const std::int64_t chains[] = {1, 10, 137};
    for (int n = 0; n < count; ++n) {
      const std::string digits = std::to_string(n);
      history::insert(profile, history::Transfer{account, chains[n % 3], 1'600'000'000 + n,
                                                 n % 2 ? history::kTypeReceive : history::kTypeSend, 0,
                                                 "0x" + std::string(64 - digits.size(), 'a') + digits,
                                                 "0x2000000000000000000000000000000000000002", "ETH",
                                                 "0x0000000000000000000000000000000000000000", "0x1"});
    }
  });
}

void verdicts() {
  bench::LocalProfile profile("veltrix-activity-page-bench");
  bench::writeLocked([](local_backend::ProfileDb& profile) { history::ensure(profile, nowMs()); });
  auto& db = local_backend::Backend::instance().activeProfile();
  store(kLong, 100000);
  store(kShort, 1000);
  const auto filterOf = [](const std::string& account) {
    return history::Filter{{account}, {1, 10}, {{"types", {history::kTypeReceive}}}};
  };
  const auto longFilter = filterOf(kLong);
  const auto shortFilter = filterOf(kShort);
  const auto first = history::page(db, longFilter, 0, 10, nowMs());
  if (!bench::verdict("the page answers right", first.activities.size() == 10 && first.hasMore &&
                                                    first.activities[0]["timestamp"] == 1'600'000'000 + 99999,
                      "ten received transfers, newest first, more to come"))
    return;
  const auto medians = bench::interleavedMedians(
      {bench::repeated([&] { benchmark::DoNotOptimize(history::page(db, longFilter, 0, 10, nowMs())); }),
       bench::repeated([&] { benchmark::DoNotOptimize(history::page(db, shortFilter, 0, 10, nowMs())); })},
      kRounds);
  bench::verdict("a filtered page over 100,000 transfers within 20 ms", medians[0] <= 20e6,
                 std::to_string(medians[0] / 1e6) + " ms");
  bench::ratioVerdict("a filtered page over 100,000 transfers: at most 3x that over 1,000", "100,000", medians[0],
                      "1,000", medians[1], 3.0);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::quietLines();
  return bench::runWithVerdicts(argc, argv, verdicts);
}
