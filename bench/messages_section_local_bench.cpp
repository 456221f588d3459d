// The Messages section of the whole program on the local backend, offscreen, in the window
// of main.qml, with profiles of 1, 1,000 and 5,000 one-to-one chats (Echo and peers, each
// chat with one unread message, each peer a contact) written into the backend's database
// before the clock starts. Each round runs every child in a fresh process (this program
// again) on a fresh data folder with a new profile logged in, the order turning by one
// each round.
//
// - The first opening: the login lands on the wallet, mainLoaded comes and the window
//   settles; then setActiveSectionById (what the section's button calls) to the first frame
//   that shows the section's chat list with its rows. Target: with 5,000 chats at most 2
//   times the one-chat opening plus 100 ms.
// - The resident memory once the section is open and the window has settled. Targets: under
//   150 MB with 5,000 chats and under 110 MB with 1,000.
// - A login whose last section was Messages: AppController::load to the first frame that
//   shows the section's chat list with its rows. Target: with 5,000 chats at most 2 times
//   the one-chat login's.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "bench/local_chat_window.h"
#include "bench/program_login.h"
#include "bench/verdict.h"
#include "modules/main_module/module.h"
#include "modules/main_module/view.h"
#include "services/global/local_account_sensitive_settings.h"

namespace {

constexpr const char* kOpenFlag = "--child-open";
constexpr const char* kStartFlag = "--child-start";
constexpr const char* kMarker = "section measured:";
constexpr int kRounds = 5;
constexpr int kManyChats = 5000;
constexpr int kSomeChats = 1000;
constexpr double kOpenMaxRatio = 2.0;
constexpr double kOpenSlackNs = 100e6;
constexpr double kStartMaxRatio = 2.0;
constexpr double kManyChatsMaxMb = 150;
constexpr double kSomeChatsMaxMb = 110;
// How long the window is left to itself before a reading of its memory.
constexpr int kSettleMs = 1000;

using bench::statusKib;

// A child round: prints "section measured: <ns> <KiB before> <KiB after> <peak KiB>", the
// nanoseconds being the first opening's or the login's.
int runChild(int argc, char** argv, const std::string& dataDir, int chats, bool startOnMessages) {
  bench::ChildProgram child(argc, argv, dataDir);
  if (child.failure()) return child.failure();
  bench::addPeerChats(chats);
  const QString self = QString::fromStdString(bench::ownChatKey());
  if (startOnMessages) {
    // As the last session left it: the section shown when the program ended is remembered
    // in the profile's settings file.
    global::getLocalAccountSensitiveSettings()->setPublicKey(self);
    global::getLocalAccountSensitiveSettings()->setActiveSection(self);
  }
  int code = 0;
  {
    bench::LoadedProgram program;
    if (!program.ok()) return 4;
    QQuickWindow& window = program.window();
    main_module::View& mainView = program.mainView();
    double ns = 0;
    long before = statusKib();
    if (startOnMessages) {
      ns = bench::toFrameWhere(
          window, [&] { program.load(); }, [&] { return bench::chatSectionShown(window, chats); }, 20000);
    } else {
      program.load();
      if (!bench::eventsUntil([&] { return mainView.getMainLoaded(); }, 20000)) {
        std::puts("mainLoaded never came");
        return 5;
      }
      bench::letEventsRun(kSettleMs);
      before = statusKib();
      ns = bench::toFrameWhere(
          window, [&] { program.controller().mainModule()->setActiveSectionById(self); },
          [&] { return bench::chatSectionShown(window, chats); }, 20000);
    }
    if (!bench::chatSectionShown(window, chats)) {
      QQuickItem* section = bench::findItem(window.contentItem(), QStringLiteral("chatSectionView"));
      QQuickItem* list = section ? bench::findItem(section, QStringLiteral("chatList")) : nullptr;
      std::printf("the section's %d rows were not shown (section %s, list %s, %d rows)\n", chats,
                  !section ? "missing" : section->isVisible() ? "shown" : "hidden",
                  !list ? "missing" : list->isVisible() ? "shown" : "hidden", list ? list->property("count").toInt() : 0);
      code = 6;
    } else {
      bench::letEventsRun(kSettleMs);
      std::printf("%s %.0f %ld %ld %ld\n", kMarker, ns, before, statusKib(), statusKib("VmHWM:"));
    }
    std::fflush(stdout);
  }
  return code;
}

struct Round {
  double ns = 0, beforeMb = 0, afterMb = 0, peakMb = 0;
};

struct Kind {
  const char* name;
  int chats;
  bool startOnMessages;
};

bool runRound(const std::string& self, const Kind& kind, int round, Round& result) {
  const std::vector<double> n =
      bench::runChildOnFreshFolder(self, kind.startOnMessages ? kStartFlag : kOpenFlag, "veltrix-messages-bench", round,
                                   {std::to_string(kind.chats)}, kMarker);
  if (n.size() != 4) return false;
  result = {n[0], n[1] / 1024, n[2] / 1024, n[3] / 1024};
  return true;
}

using bench::megabytes;

struct Series {
  std::vector<double> ns, before, after, peak;
  void add(const Round& r) {
    ns.push_back(r.ns);
    before.push_back(r.beforeMb);
    after.push_back(r.afterMb);
    peak.push_back(r.peakMb);
  }
  double time() const { return bench::median(ns); }
  double mb() const { return bench::median(after); }
  std::string memory() const {
    return megabytes(bench::median(before)) + " before, " + megabytes(mb()) + " open, peak " +
           megabytes(bench::median(peak));
  }
};

int runRounds(const std::string& self) {
  const std::vector<Kind> kinds = {{"one-chat opening", 1, false},
                                   {"1,000-chat opening", kSomeChats, false},
                                   {"5,000-chat opening", kManyChats, false},
                                   {"one-chat login on Messages", 1, true},
                                   {"5,000-chat login on Messages", kManyChats, true}};
  std::vector<Series> series(kinds.size());
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      const std::size_t which = (k + std::size_t(round)) % kinds.size();
      Round r;
      if (!runRound(self, kinds[which], round, r)) {
        bench::verdict("the Messages section opens with its chats", false, std::string("a ") + kinds[which].name +
                                                                             " round failed");
        return 1;
      }
      std::printf("round %d, %s: %s, RSS %s before, %s with the section open, peak %s\n", round, kinds[which].name,
                  bench::formatNanoseconds(r.ns).c_str(), megabytes(r.beforeMb).c_str(), megabytes(r.afterMb).c_str(),
                  megabytes(r.peakMb).c_str());
      std::fflush(stdout);
      series[which].add(r);
    }
  }
  const Series& openOne = series[0];
  const Series& openSome = series[1];
  const Series& openMany = series[2];
  const Series& startOne = series[3];
  const Series& startMany = series[4];
  bench::slackVerdict(
      "local backend, the Messages section's first opening with 5,000 chats at most 2x that with one chat plus 100 ms",
      "5,000 chats", openMany.time(), "2x one chat", kOpenMaxRatio * openOne.time(), kOpenSlackNs,
      "one chat " + bench::formatNanoseconds(openOne.time()) + ", 1,000 chats " +
          bench::formatNanoseconds(openSome.time()));
  bench::verdict("local backend, resident memory with the Messages section open and 5,000 chats under 150 MB",
                 openMany.mb() < kManyChatsMaxMb,
                 "5,000 chats " + openMany.memory() + "; one chat " + openOne.memory());
  bench::verdict("local backend, resident memory with the Messages section open and 1,000 chats under 110 MB",
                 openSome.mb() < kSomeChatsMaxMb, "1,000 chats " + openSome.memory());
  bench::ratioVerdict(
      "local backend, a login whose last section was Messages, load to the section's frame: 5,000 chats at most 2x "
      "one chat",
      "5,000 chats", startMany.time(), "one chat", startOne.time(), kStartMaxRatio);
  std::printf("figure | logins on Messages, resident memory | 5,000 chats %s; one chat %s\n", startMany.memory().c_str(),
              startOne.memory().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc > 3 && (std::strcmp(argv[1], kOpenFlag) == 0 || std::strcmp(argv[1], kStartFlag) == 0))
    return runChild(argc, argv, argv[2], std::atoi(argv[3]), std::strcmp(argv[1], kStartFlag) == 0);
  return runRounds(std::filesystem::canonical("/proc/self/exe").string());
}
