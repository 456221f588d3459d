// Loading the logged-in profile on the local backend, offscreen: from AppController::load
// (what the hand-over from onboarding calls after a login) to the first frame of the
// main window that shows the logged-in view with every enabled section in its bar, and to
// the main module's mainLoaded; with the resident memory before and after. Each round runs
// in a fresh process (this program again) on a fresh data folder with a new profile
// logged in: the window of main.qml is up and drawn before the clock starts, as it is
// when onboarding ends. Beside it, in the same rounds, a bare Qt Quick window of the same
// size in a fresh process: its component made to its first frame, for the scale of
// this machine. Target: load to the frame with the sections under 300 ms, and to
// mainLoaded under 300 ms too.
//
// A third child in the same rounds logs into a profile of 5,000 one-to-one chats (Echo and
// 4,999 peers, each chat with one unread message, each peer a contact), written into the
// backend's database before the clock starts. Targets: its load to mainLoaded at most 2
// times the one-chat load's, and its resident memory at mainLoaded under 150 MB.
//
// Program start-up to the first frame of the onboarding window is controller_startup_bench.
#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QResource>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_controller/app_controller.h"
#include "app/foundation/app_foundation.h"
#include "app/startup/render_loop.h"
#include "bench/child_process.h"
#include "bench/local_chat_window.h"
#include "bench/program_login.h"
#include "bench/verdict.h"
#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/signals/signal_receivers.h"
#include "modules/main_module/module.h"
#include "modules/main_module/view.h"
#include "services/global/qml_engine.h"
#include "services/quillet/service.h"
#include "services/signals/signals_manager.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kLoadFlag = "--child-load";
constexpr const char* kBareFlag = "--child-bare";
constexpr const char* kMarker = "load measured:";
constexpr int kRounds = 9;
constexpr double kTargetNs = 300e6;
constexpr int kManyChats = 5000;
constexpr double kManyChatsMaxRatio = 2.0;
constexpr double kManyChatsMaxMb = 150;

using bench::statusKib;

// Every enabled section of the bar has its button in the window.
bool sectionsShown(QQuickWindow& window, QObject* mainView) {
  QQuickItem* view = bench::findItem(window.contentItem(), QStringLiteral("mainView"));
  if (!view || !view->isVisible()) return false;
  const auto* model = qobject_cast<QAbstractItemModel*>(mainView->property("sectionsModel").value<QObject*>());
  if (!model || model->rowCount() == 0) return false;
  const int idRole = model->roleNames().key("id");
  const int enabledRole = model->roleNames().key("enabled");
  for (int row = 0; row < model->rowCount(); ++row) {
    const QModelIndex index = model->index(row, 0);
    if (!model->data(index, enabledRole).toBool()) continue;
    QQuickItem* button = bench::findItem(view, QStringLiteral("sectionButton_") + model->data(index, idRole).toString());
    if (!button || !button->isVisible()) return false;
  }
  return true;
}

// A child round: prints "load measured: <ns to the frame> <ns to mainLoaded> <KiB before>
// <KiB at mainLoaded> <peak KiB>".
int runLoad(int argc, char** argv, const std::string& dataDir, int chats) {
  bench::ChildProgram child(argc, argv, dataDir);
  if (child.failure()) return child.failure();
  bench::addPeerChats(chats);
  int code = 0;
  {
    bench::LoadedProgram program;
    if (!program.ok()) return 4;
    QQuickWindow* window = &program.window();
    main_module::View* mainView = &program.mainView();
    const long before = statusKib();

    QElapsedTimer clock;
    double loadedNs = -1;
    long after = 0;
    QObject::connect(mainView, &main_module::View::mainLoadedChanged, mainView, [&] {
      if (loadedNs >= 0 || !mainView->getMainLoaded()) return;
      loadedNs = double(clock.nsecsElapsed());
      after = statusKib();
    });
    clock.start();
    const double frameNs = bench::toFrameWhere(
        *window, [&] { program.load(); }, [&] { return sectionsShown(*window, mainView); }, 10000);
    bench::eventsUntil([&] { return loadedNs >= 0; }, 10000);
    if (loadedNs < 0) {
      std::puts("mainLoaded never came");
      code = 5;
    } else {
      std::printf("%s %.0f %.0f %ld %ld %ld\n", kMarker, frameNs, loadedNs, before, after, statusKib("VmHWM:"));
    }
    std::fflush(stdout);
  }
  return code;
}

// A bare child round: prints "load measured: <ns to the frame> 0 <KiB before> <KiB after> <peak KiB>".
int runBare(int argc, char** argv) {
  qputenv("QSG_RENDER_LOOP", renderLoopFor(qgetenv("QT_QPA_PLATFORM")));
  QGuiApplication app(argc, argv);
  const long before = statusKib();
  QQmlApplicationEngine engine;
  QQuickWindow* window = nullptr;
  const double ns = bench::nanosecondsOf([&] {
    engine.loadData(R"(
import QtQuick
import QtQuick.Window
Window { width: 1024; height: 720; visible: true; title: "Veltrix"
  Rectangle { anchors.fill: parent; color: "#f4f5f7"
    Column { anchors.centerIn: parent; spacing: 4
      Repeater { model: 10; Text { text: "Section " + index; font.pixelSize: 16 } } } } }
)");
    window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (window) bench::toFrameWhere(*window, [] {}, [] { return true; });
  });
  if (!window) return 4;
  std::printf("%s %.0f 0 %ld %ld %ld\n", kMarker, ns, before, statusKib(), statusKib("VmHWM:"));
  return 0;
}

struct Round {
  double frameNs = 0, loadedNs = 0;
  double beforeMb = 0, afterMb = 0, peakMb = 0;
};

// What a child round runs: the bare window, or a load with that many chats.
struct Kind {
  const char* name;
  int chats;  // 0 for the bare window
};

bool runRound(const std::string& self, const Kind& kind, int round, Round& result) {
  const std::vector<double> n =
      bench::runChildOnFreshFolder(self, kind.chats > 0 ? kLoadFlag : kBareFlag, "veltrix-load-bench", round,
                                   {std::to_string(kind.chats)}, kMarker);
  if (n.size() != 5) {
    std::fprintf(stderr, "a %s round failed\n", kind.name);
    return false;
  }
  result = {n[0], n[1], n[2] / 1024, n[3] / 1024, n[4] / 1024};
  return true;
}

using bench::megabytes;

// The rounds of one kind of child.
struct Series {
  std::vector<double> frame, loaded, before, after, peak;
  void add(const Round& r) {
    frame.push_back(r.frameNs);
    loaded.push_back(r.loadedNs);
    before.push_back(r.beforeMb);
    after.push_back(r.afterMb);
    peak.push_back(r.peakMb);
  }
  std::string memory() const {
    return "RSS " + megabytes(bench::median(before)) + " before load, " + megabytes(bench::median(after)) +
           " at mainLoaded, peak " + megabytes(bench::median(peak));
  }
};

int runRounds(const std::string& self) {
  const std::vector<Kind> kinds = {{"bare", 0}, {"one-chat load", 1}, {"5,000-chat load", kManyChats}};
  std::vector<Series> series(kinds.size());
  for (int round = 0; round < kRounds; ++round) {
    // The order turns by one each round, so that no child always runs first.
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      const std::size_t which = (k + std::size_t(round)) % kinds.size();
      Round r;
      if (!runRound(self, kinds[which], round, r)) {
        bench::verdict("AppController::load reaches the main window's first frame", false, "a child failed");
        return 1;
      }
      if (kinds[which].chats > 0)
        std::printf("round %d, %s: load to the frame with the sections %s, to mainLoaded %s, RSS %s before, %s at "
                    "mainLoaded, peak %s\n",
                    round, kinds[which].name, bench::formatNanoseconds(r.frameNs).c_str(),
                    bench::formatNanoseconds(r.loadedNs).c_str(), megabytes(r.beforeMb).c_str(),
                    megabytes(r.afterMb).c_str(), megabytes(r.peakMb).c_str());
      std::fflush(stdout);
      series[which].add(r);
    }
  }
  const Series& bare = series[0];
  const Series& one = series[1];
  const Series& many = series[2];
  const std::string memory = one.memory() + " (bare window: its frame " +
                             bench::formatNanoseconds(bench::median(bare.frame)) + ", peak " +
                             megabytes(bench::median(bare.peak)) + ")";
  const double frameMedian = bench::median(one.frame);
  const double loadedMedian = bench::median(one.loaded);
  bench::verdict("local backend, AppController::load to the main window's first frame with its sections under 300 ms",
                 frameMedian < kTargetNs, "load to that frame " + bench::formatNanoseconds(frameMedian) + "; " + memory);
  bench::verdict("local backend, AppController::load to mainLoaded under 300 ms", loadedMedian < kTargetNs,
                 "load to mainLoaded " + bench::formatNanoseconds(loadedMedian));
  bench::ratioVerdict("local backend, load to mainLoaded with 5,000 chats at most 2x the same with one chat",
                      "5,000 chats", bench::median(many.loaded), "one chat", loadedMedian, kManyChatsMaxRatio);
  const double manyMb = bench::median(many.after);
  bench::verdict("local backend, resident memory at mainLoaded with 5,000 chats under 150 MB", manyMb < kManyChatsMaxMb,
                 many.memory() + "; with one chat " + megabytes(bench::median(one.after)));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc > 3 && std::strcmp(argv[1], kLoadFlag) == 0) return runLoad(argc, argv, argv[2], std::atoi(argv[3]));
  if (argc > 1 && std::strcmp(argv[1], kBareFlag) == 0) return runBare(argc, argv);
  return runRounds(std::filesystem::canonical("/proc/self/exe").string());
}
