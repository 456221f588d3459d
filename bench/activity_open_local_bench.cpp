// Opening the wallet's Activity tab in the logged-in program on the local backend,
// offscreen, on a profile whose default account holds a long history: from the tab's
// click to the first frame that shows the first page of the history with the filter
// bar's answers in (the recipients of the history, its collectibles and its oldest time),
// and the longest the main thread went without turning its event loop meanwhile. Each
// round runs in a fresh process (this program again) on a fresh data folder: a new
// profile logged in, the history written into the backend's database, the program
// loaded to mainLoaded with the wallet shown before the clock starts. Beside it, in the
// same rounds, the same with a history of 1,000 transfers. Targets: with 100,000
// transfers at most 1.5 times the 1,000-transfer figure, and no gap over 100 ms.
#include <QAbstractItemModel>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickItem>
#include <QResource>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup/render_loop.h"
#include "bench/child_process.h"
#include "bench/local_chat_window.h"
#include "bench/program_login.h"
#include "bench/verdict.h"
#include "core/config/environment.h"
#include "platform/backend/local/activity_history.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/wallet_balances.h"

namespace {

namespace history = local_backend::activity_history;

constexpr const char* kChildFlag = "--child-open";
constexpr const char* kMarker = "open measured:";
constexpr int kRounds = 7;
constexpr int kLong = 100000;
constexpr int kShort = 1000;
constexpr double kMaxRatio = 1.5;
constexpr double kMaxGapNs = 100e6;

// `count` transfers of the default account, older than its seeded history, half of them
// received, on chains 1 and 10 in turn, with 500 counterparties.
void storeHistory(int count) {
  bench::writeLocked([&](local_backend::ProfileDb& profile) {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    history::ensure(profile, now);
    const std::string account = local_backend::wallet_balances::defaultAccount(profile);
    for (int n = 0; n < count; ++n) {
      const std::string digits = std::to_string(n);
      const std::string party = std::to_string(n % 500);
      history::insert(profile, history::Transfer{account, n % 2 ? 1 : 10, 1'600'000'000 + n,
                                                 n % 2 ? history::kTypeReceive : history::kTypeSend,
                                                 (1'600'000'000LL + n) * 1000,
                                                 "0x" + std::string(64 - digits.size(), 'b') + digits,
                                                 "0x" + std::string(40 - party.size(), '3') + party, "ETH",
                                                 "0x0000000000000000000000000000000000000000", "0x1"});
    }
  });
}

QObject* published(const char* name) {
  return global::getEngine().rootContext()->contextProperty(name).value<QObject*>();
}

int countOf(QObject* model) {
  const auto* rows = qobject_cast<QAbstractItemModel*>(model);
  return rows ? rows->rowCount() : -1;
}

// A child round: prints "open measured: <ns to the frame> <longest gap ns>".
int runOpen(int argc, char** argv, const std::string& dataDir, int transfers) {
  bench::ChildProgram child(argc, argv, dataDir);
  if (child.failure()) return child.failure();
  storeHistory(transfers);
  bench::LoadedProgram program;
  if (!program.ok()) return 4;
  program.load();
  QQuickItem* tab = nullptr;
  QObject* controller = nullptr;
  if (!bench::eventsUntil([&] {
        tab = bench::findItem(program.window().contentItem(), QStringLiteral("walletTabActivity"));
        QObject* wallet = published("walletSection");
        controller = wallet ? wallet->property("activityController").value<QObject*>() : nullptr;
        // The tab's button, shown or folded into the tabs' More menu at this width: either
        // way its click opens Activity.
        return program.mainView().getMainLoaded() && tab && controller &&
               countOf(controller->property("model").value<QObject*>()) >= 10;
      })) {
    std::puts("the wallet with its first page of activity never showed");
    return 5;
  }
  QObject* status = controller->property("status").value<QObject*>();
  QObject* recipients = controller->property("recipientsModel").value<QObject*>();
  QObject* collectibles = controller->property("collectiblesModel").value<QObject*>();
  // Settled: what the login started has had its time.
  bench::toFrameWhere(program.window(), [] {}, [] { return true; });

  bench::MainThreadGaps gaps;
  const double frameNs = bench::toFrameWhere(
      program.window(),
      [&] {
        gaps.start();
        QMetaObject::invokeMethod(tab, "clicked");
      },
      [&] {
        QQuickItem* list = bench::findItem(program.window().contentItem(), QStringLiteral("activityList"));
        return list && list->isVisible() && list->property("count").toInt() >= 10 &&
               !status->property("loadingRecipients").toBool() && !status->property("loadingStartTimestamp").toBool() &&
               countOf(recipients) > 0 && countOf(collectibles) > 0;
      },
      20000);
  const double longestGap = gaps.stop();
  std::printf("%s %.0f %.0f\n", kMarker, frameNs, longestGap);
  std::fflush(stdout);
  return 0;
}

struct Kind {
  const char* name;
  int transfers;
};

int runRounds(const std::string& self) {
  const std::vector<Kind> kinds = {{"1,000 transfers", kShort}, {"100,000 transfers", kLong}};
  std::vector<std::vector<double>> frames(kinds.size()), gaps(kinds.size());
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      const std::size_t which = (k + std::size_t(round)) % kinds.size();
      const std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                            ("veltrix-activity-open-bench-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(round) + "-" + std::to_string(which));
      std::filesystem::remove_all(dataDir);
      const bench::ChildRun run = bench::runChild(
          {self, kChildFlag, dataDir.string(), std::to_string(kinds[which].transfers)}, kMarker);
      std::filesystem::remove_all(dataDir);
      const auto at = run.output.find(kMarker);
      double frameNs = 0, gapNs = 0;
      if (!run.ok || at == std::string::npos ||
          std::sscanf(run.output.c_str() + at + std::strlen(kMarker), "%lf %lf", &frameNs, &gapNs) != 2) {
        std::fprintf(stderr, "a round of %s failed:\n%s\n", kinds[which].name, run.output.c_str());
        bench::verdict("opening Activity shows its first page and the filter's answers", false, "a child failed");
        return 1;
      }
      std::printf("round %d, %s: click to the frame %s, longest main-thread gap %s\n", round, kinds[which].name,
                  bench::formatNanoseconds(frameNs).c_str(), bench::formatNanoseconds(gapNs).c_str());
      std::fflush(stdout);
      frames[which].push_back(frameNs);
      gaps[which].push_back(gapNs);
    }
  }
  const double shortFrame = bench::median(frames[0]);
  const double longFrame = bench::median(frames[1]);
  bench::ratioVerdict(
      "opening Activity with 100,000 transfers, click to the frame with the first page and the filter's answers: at "
      "most 1.5x the same with 1,000",
      "100,000", longFrame, "1,000", shortFrame, kMaxRatio);
  const double longGap = bench::median(gaps[1]);
  bench::verdict("opening Activity with 100,000 transfers: no main-thread gap over 100 ms", longGap <= kMaxGapNs,
                 "longest gap " + bench::formatNanoseconds(longGap) + " (median of the rounds' longest; 1,000 transfers " +
                     bench::formatNanoseconds(bench::median(gaps[0])) + ")");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc > 3 && std::strcmp(argv[1], kChildFlag) == 0) return runOpen(argc, argv, argv[2], std::atoi(argv[3]));
  return runRounds(std::filesystem::canonical("/proc/self/exe").string());
}
