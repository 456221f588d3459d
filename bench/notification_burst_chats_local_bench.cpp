// A burst over many chats in the logged-in window on the local backend, offscreen, with
// the program's notifications manager: each of 1,000 chats gets, as the backend's
// "messages.new" signals, one message of its history already seen (read on another
// device) and one new message, as fast as the intake takes them, while the window is
// active. Targets: the burst is a few banners (the first three chats' own and one more
// for the 997 others, counting their messages), the seen messages make none, the window
// makes items only for the banners it shows, and once the burst has passed (its banners
// closed, the events taken) the resident memory is at most 10 MB above what it was
// before, in the same window of this run.
//
// Then new chats arriving after the login, in the whole program (each in a fresh process,
// this program again, on a fresh data folder, the two side by side): a profile of Echo's
// chat logs in and shows the Messages section, and 5,000 peers it never heard of write to
// it at once (each stored by the backend and sent as its "messages.new" signal with the
// new chat). Beside it, a fresh login of the same profile with those chats stored before.
// Target: 60 s after the chats are listed, the resident memory at most 10 MB above the
// fresh login's, 60 s after its list showed them.
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/child_process.h"
#include "bench/local_chat_window.h"
#include "bench/notification_burst.h"
#include "bench/program_login.h"
#include "bench/verdict.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/peer_actions.h"
#include "modules/main_module/ephemeral_notification_model.h"
#include "modules/main_module/notifications_manager.h"
#include "services/global/global_events.h"
#include "services/settings/service.h"

namespace {

constexpr int kChats = 1000;
constexpr double kMaxGrowthMb = 10;

std::vector<bench::ChatWindow::Chat> chats() {
  std::vector<bench::ChatWindow::Chat> out{{"Peer 0", 20}};
  for (int i = 1; i <= kChats; ++i) out.push_back({"Burst " + std::to_string(i), 1});
  return out;
}

int bannerItems(bench::ChatWindow& window, const main_module::EphemeralNotificationModel& banners) {
  int made = 0;
  for (const auto& banner : banners.items())
    made += bench::findItem(window.window().contentItem(), QStringLiteral("banner_") + banner.timestamp) ? 1 : 0;
  return made;
}

void verdicts() {
  bench::ChatWindow window("veltrix-notification-burst-chats-bench", chats());
  if (!bench::windowsShown(window.ok())) return;
  window.open(window.chatId(0), 20);

  main_module::NotificationsManager manager(window.stack().events(),
                                            std::make_shared<settings::Service>(window.stack().events()));
  manager.setWindowActive([] { return true; });
  QObject::connect(global::getGlobalEvents(), &global::GlobalEvents::showMessageNotification, &manager,
                   &main_module::NotificationsManager::onShowMessageNotification);
  main_module::EphemeralNotificationModel& banners = window.stack().module().view()->viewEphemeralNotificationModel();
  const auto closeBanners = [&] {
    while (!banners.items().empty()) banners.removeItemWithId(banners.items().front().id);
  };
  const auto take = [&](const std::string& signal) {
    window.stack().signalIntake().handleSignal(signal);
    QCoreApplication::processEvents();
    // The program takes each signal inside its event loop, which then deletes what the
    // handling let go of; this loop runs outside one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };

  // One message and its banner first, so that what any first banner makes is there before.
  int next = 0;
  take(bench::incomingText(window.chatId(1).toStdString(), "Burst 1", next++));
  bench::eventsUntil([&] { return !banners.items().empty(); }, 5000);
  closeBanners();
  bench::settle(1000);
  const double before = bench::residentMb();
  const double heapBefore = bench::heapInUseMb();

  for (int chat = 1; chat <= kChats; ++chat) {
    const std::string chatId = window.chatId(chat).toStdString();
    const std::string name = "Burst " + std::to_string(chat);
    take(bench::incomingText(chatId, name, next++, true));
    take(bench::incomingText(chatId, name, next++));
  }
  bench::toFrameWhere(window.window(), [] {}, [] { return true; });
  const double afterBurst = bench::residentMb();
  const auto& shown = banners.items();
  std::int64_t messages = 0;
  for (const auto& banner : shown) messages += banner.messageCount;
  const bool few = shown.size() == 4 && shown.back().gatheredChats.size() == std::size_t(kChats - 3);
  std::string titles;
  for (const auto& banner : shown) titles += (titles.empty() ? "\"" : ", \"") + banner.title.toStdString() + "\"";
  bench::verdict("a burst of a seen and a new message in each of 1,000 chats while the window is active: four "
                 "banners (three chats' own, one for the 997 others), none for the seen messages",
                 few && messages == kChats,
                 std::to_string(shown.size()) + " banners for " + std::to_string(messages) + " messages: " + titles +
                     "; RSS " + std::to_string(int(afterBurst)) + " MB after it, " + std::to_string(int(before)) +
                     " MB before");
  const int made = bannerItems(window, banners);
  bench::verdict("the window makes items only for the banners it shows (three)", made <= 3,
                 std::to_string(made) + " banner items for " + std::to_string(shown.size()) + " banners");

  closeBanners();
  bench::settle(2000);
  const double after = bench::residentMb();
  char measured[256];
  std::snprintf(measured, sizeof measured,
                "RSS %.1f MB before the burst, %.1f MB after it, %.1f MB once it passed: %.1f MB more (at most %.0f); "
                "heap in use %.1f MB before, %.1f MB after",
                before, afterBurst, after, after - before, kMaxGrowthMb, heapBefore, bench::heapInUseMb());
  bench::verdict("the memory of a burst over 1,000 chats is given back once it has passed: at most 10 MB above the "
                 "resident set before it",
                 after - before <= kMaxGrowthMb, measured);
  QObject::disconnect(global::getGlobalEvents(), nullptr, &manager, nullptr);
}

constexpr const char* kNewChatsFlag = "--child-new-chats";
constexpr const char* kNewChatsMarker = "new chats measured:";
constexpr int kNewChats = 5000;
constexpr int kNewChatsSettleMs = 60000;

// The peers numbered 1 to `count` write to the profile for the first time, each in a new
// one-to-one chat: stored and sent by the backend as its peers' messages are.
void newPeersWrite(int count) {
  local_backend::Backend::instance().runLocked([&](local_backend::MethodContext& c) {
    for (int i = 1; i <= count; ++i)
      local_backend::peers::run(c,
                                {{"do", "peerMessage"},
                                 {"peer", "New peer " + std::to_string(i)},
                                 {"text", "Hello, a first message from a new peer"}},
                                std::chrono::milliseconds(0));
    return nlohmann::ordered_json();
  });
}

// A child of the new chats' case, `arriving` the burst after the login or else the fresh
// login with the chats stored before: prints "new chats measured: <KiB> <heap in use KiB>
// <peak KiB>".
int runNewChatsChild(int argc, char** argv, const std::string& dataDir, bool arriving) {
  bench::ChildProgram child(argc, argv, dataDir);
  if (child.failure()) return child.failure();
  bench::addPeerChats(1, 20);
  if (!arriving) {
    newPeersWrite(kNewChats);
    // Nothing listens yet: the signals go nowhere, as those of a backend the program was
    // not running beside.
    local_backend::Backend::instance().pump().waitIdle();
  }
  bench::LoadedProgram program;
  if (!program.ok()) return 4;
  QQuickWindow& window = program.window();
  if (const int failed = bench::loadAndShowMessages(program, arriving ? 1 : 1 + kNewChats)) return failed;
  // The person looks at the window: messages make banners in it.
  window.requestActivate();
  if (!bench::eventsUntil([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }, 5000)) {
    std::puts("the window did not become active");
    return 8;
  }
  if (arriving) {
    newPeersWrite(kNewChats);
    if (!bench::eventsUntil([&] { return bench::chatSectionShown(window, 1 + kNewChats); }, 120000)) {
      std::puts("the new chats were not listed");
      return 7;
    }
  }
  // The program's own event loop, which also deletes what the burst let go of.
  QEventLoop settling;
  QTimer::singleShot(kNewChatsSettleMs, &settling, &QEventLoop::quit);
  settling.exec();
  std::printf("%s %ld %.0f %ld\n", kNewChatsMarker, bench::statusKib(), bench::heapInUseMb() * 1024,
              bench::statusKib("VmHWM:"));
  std::fflush(stdout);
  return 0;
}

// The two children side by side: the burst's and the fresh login's memory.
void newChatsVerdict(const std::string& self) {
  std::vector<double> runs[2];
  std::thread fresh([&] {
    runs[0] = bench::runChildOnFreshFolder(self, kNewChatsFlag, "veltrix-new-chats-bench", 0, {"fresh"},
                                           kNewChatsMarker);
  });
  runs[1] =
      bench::runChildOnFreshFolder(self, kNewChatsFlag, "veltrix-new-chats-bench", 1, {"arriving"}, kNewChatsMarker);
  fresh.join();
  if (runs[0].size() != 3 || runs[1].size() != 3) {
    bench::verdict("5,000 new chats arriving after the login", false, "a child failed");
    return;
  }
  const double freshMb = runs[0][0] / 1024, arrivedMb = runs[1][0] / 1024;
  char measured[320];
  std::snprintf(measured, sizeof measured,
                "RSS %.1f MB 60 s after 5,000 new chats arrived (heap in use %.1f MB, peak %.1f MB), a fresh login of "
                "the same chats %.1f MB (heap in use %.1f MB, peak %.1f MB): %.1f MB more (at most %.0f)",
                arrivedMb, runs[1][1] / 1024, runs[1][2] / 1024, freshMb, runs[0][1] / 1024, runs[0][2] / 1024,
                arrivedMb - freshMb, kMaxGrowthMb);
  bench::verdict("5,000 new chats arriving at once after the login keep at most 10 MB more than a fresh login of "
                 "the same chats",
                 arrivedMb - freshMb <= kMaxGrowthMb, measured);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3 && std::strcmp(argv[1], kNewChatsFlag) == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return runNewChatsChild(argc, argv, argv[2], std::strcmp(argv[3], "arriving") == 0);
  }
  const int code = bench::runChatWindowBench(argc, argv, verdicts);
  newChatsVerdict(std::filesystem::canonical("/proc/self/exe").string());
  return code;
}
