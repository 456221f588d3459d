// The resident memory of the whole program with open chats, on the local backend,
// offscreen, in the window of main.qml: a profile of ten one-to-one chats of 1,000 stored
// messages each (Echo and nine peers) written into the backend's database before the load.
// The login lands on the wallet; once mainLoaded came the Messages section opens, and the
// ten chats are opened one after another through the section's setActiveItem (what a click
// on a chat row calls), each to the first frame that shows its newest page. Beside it, in
// the same rounds, a login on a profile of one such chat, opened the same way. Each round
// runs each child in a fresh process (this program again) on a fresh data folder, the
// order turning by one each round; the memory is read once the window has settled. Target:
// ten open chats under 100 MB.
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
#include "modules/chat_section/chat_content/messages/module.h"
#include "modules/chat_section/chat_content/module.h"
#include "modules/chat_section/module.h"
#include "modules/chat_section/view.h"
#include "modules/main_module/module.h"
#include "modules/main_module/view.h"

namespace {

constexpr const char* kChildFlag = "--child";
constexpr const char* kMarker = "chats measured:";
constexpr int kRounds = 5;
constexpr int kChats = 10;
constexpr int kStored = 1000;
constexpr std::size_t kNewestPage = 20;
constexpr double kTenChatsMaxMb = 100;
constexpr int kSettleMs = 1000;

using bench::statusKib;

// A child round: prints "chats measured: <KiB with the section open> <KiB with the chats
// open> <peak KiB>".
int runChild(int argc, char** argv, const std::string& dataDir, int chats) {
  bench::ChildProgram child(argc, argv, dataDir);
  if (child.failure()) return child.failure();
  bench::addPeerChats(chats, kStored);
  int code = 0;
  {
    bench::LoadedProgram program;
    if (!program.ok()) return 4;
    QQuickWindow& window = program.window();
    main_module::Module& mainModule = *program.controller().mainModule();
    if (const int failed = bench::loadAndShowMessages(program, chats)) return failed;
    bench::letEventsRun(kSettleMs);
    const long sectionKib = statusKib();
    chat_section::Module& section = *mainModule.personalChatSection();
    for (int i = 0; i < chats; ++i) {
      const QString chatId = QString::fromStdString(bench::peerChatKey(i));
      const auto shown = [&] {
        chat_content::Module* content = section.chatContentModule(chatId);
        return content && bench::listShowsMessagesOf(bench::findItem(window.contentItem(), QStringLiteral("messageList")),
                                                     content->messagesModule().model(), kNewestPage);
      };
      bench::toFrameWhere(window, [&] { section.view()->setActiveItem(chatId); }, shown, 10000, 500);
      if (!shown()) {
        std::printf("chat %d did not show its newest page\n", i);
        code = 7;
        break;
      }
    }
    if (code == 0) {
      bench::letEventsRun(kSettleMs);
      std::printf("%s %ld %ld %ld\n", kMarker, sectionKib, statusKib(), statusKib("VmHWM:"));
    }
    std::fflush(stdout);
  }
  return code;
}

struct Round {
  double sectionMb = 0, openMb = 0, peakMb = 0;
};

bool runRound(const std::string& self, int chats, int round, Round& result) {
  const std::vector<double> n =
      bench::runChildOnFreshFolder(self, kChildFlag, "veltrix-chats-memory-bench", round, {std::to_string(chats)}, kMarker);
  if (n.size() != 3) return false;
  result = {n[0] / 1024, n[1] / 1024, n[2] / 1024};
  return true;
}

using bench::megabytes;

struct Series {
  std::vector<double> section, open, peak;
  void add(const Round& r) {
    section.push_back(r.sectionMb);
    open.push_back(r.openMb);
    peak.push_back(r.peakMb);
  }
  double mb() const { return bench::median(open); }
  std::string memory() const {
    return megabytes(mb()) + " (the section open before them " + megabytes(bench::median(section)) + ", peak " +
           megabytes(bench::median(peak)) + ")";
  }
};

int runRounds(const std::string& self) {
  const int kinds[] = {1, kChats};
  Series series[2];
  for (int round = 0; round < kRounds; ++round) {
    for (int k = 0; k < 2; ++k) {
      const int which = (k + round) % 2;
      Round r;
      if (!runRound(self, kinds[which], round, r)) {
        bench::verdict("ten chats of 1,000 messages open one after another", false, "a child failed");
        return 1;
      }
      std::printf("round %d, %d chat(s) opened: RSS %s with the section open, %s with the chats open, peak %s\n", round,
                  kinds[which], megabytes(r.sectionMb).c_str(), megabytes(r.openMb).c_str(),
                  megabytes(r.peakMb).c_str());
      std::fflush(stdout);
      series[which].add(r);
    }
  }
  bench::verdict("local backend, resident memory with ten chats of 1,000 messages opened one after another under 100 MB",
                 series[1].mb() < kTenChatsMaxMb,
                 "ten chats " + series[1].memory() + "; one chat " + series[0].memory() + ": " +
                     megabytes(series[1].mb() - series[0].mb()) + " more");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc > 3 && std::strcmp(argv[1], kChildFlag) == 0) return runChild(argc, argv, argv[2], std::atoi(argv[3]));
  return runRounds(std::filesystem::canonical("/proc/self/exe").string());
}
