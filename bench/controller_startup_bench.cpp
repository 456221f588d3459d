// Start-up of the program to the first frame of its window, beside a bare Qt Quick window of
// the same size, both offscreen and each in a fresh process, the three alternating round by
// round: the bare window, the program on a fresh data folder, and the program on a folder
// an earlier start of it left behind. Reports the time to the first frame, the child's peak
// resident memory, the time from the first frame to the end of the process (all quit right
// after their first frame, the program the normal way, tearing everything down) and the
// whole run from start to exit.
//
// The bare window renders with the program's render loop (renderLoopFor, which the
// program sets for itself), so the two differ only in what the program adds.
// Targets: on either folder the program's first frame and its start to exit at most 1.2x
// the bare window's, at most 30 MB more memory, and its exit at most 100 ms after its first
// frame.
#include "app/startup/render_loop.h"
#include "bench/child_process.h"
#include "bench/verdict.h"

#include <unistd.h>

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kBareWindowFlag = "--bare-window";
constexpr const char* kBareWindow = R"(
import QtQuick
import QtQuick.Window
Window { width: 1024; height: 720; visible: true; title: "Veltrix"
  Rectangle { anchors.fill: parent; color: "#f4f5f7"
    Text { anchors.centerIn: parent; text: "Veltrix"; font.pixelSize: 28 } } }
)";

// The bare window: prints "first frame shown" at its first frame and quits.
int runBareWindow(int argc, char** argv) {
  qputenv("QSG_RENDER_LOOP", renderLoopFor(qgetenv("QT_QPA_PLATFORM")));
  QGuiApplication app(argc, argv);
  QQmlApplicationEngine engine;
  engine.loadData(kBareWindow);
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
  if (!window) return 1;
  QObject::connect(
      window, &QQuickWindow::frameSwapped, &app,
      [] {
        std::puts("first frame shown");
        std::fflush(stdout);
        QCoreApplication::exit(0);
      },
      static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
  window->update();  // as the program does: a frame is sure to follow the connection
  return QGuiApplication::exec();
}

std::string g_self;

enum class Child { Bare, FreshFolder, UsedFolder };

std::filesystem::path benchFolder(const char* what, int round) {
  return std::filesystem::temp_directory_path() /
         ("veltrix-bench-" + std::to_string(getpid()) + "-" + what + "-" + std::to_string(round));
}

std::vector<std::string> commandFor(Child child, const std::filesystem::path& dataDir) {
  if (child == Child::Bare) return {g_self, kBareWindowFlag};
  return {VELTRIX_BINARY_DIR "/bin/veltrix", "-d=" + dataDir.string()};
}

bench::ChildRun runOnce(Child child, int round) {
  // The used folder is one for every round, made by a start before the first.
  const std::filesystem::path dataDir =
      child == Child::UsedFolder ? benchFolder("used", 0) : benchFolder("fresh", round);
  const bench::ChildRun run = bench::runChild(commandFor(child, dataDir), "first frame shown");
  if (child == Child::FreshFolder) std::filesystem::remove_all(dataDir);
  return run;
}

const char* nameOf(Child child) {
  return child == Child::Bare ? "bare" : child == Child::FreshFolder ? "fresh" : "used";
}

constexpr int kRounds = 31;

struct Series {
  std::vector<double> frame, rss, exit, whole;
};

int runRounds() {
  std::vector<Series> series(3);
  // The folder an earlier start left: its settings, logs and caches.
  if (!bench::runChild(commandFor(Child::UsedFolder, benchFolder("used", 0)), "first frame shown").ok) {
    bench::verdict("the program starts and shows its first frame", false, "the first start failed");
    return 1;
  }
  std::printf("%-6s %-8s %14s %12s %16s %14s\n", "round", "child", "first frame", "peak RSS", "frame to exit",
              "start to exit");
  std::vector<Child> order{Child::Bare, Child::FreshFolder, Child::UsedFolder};
  for (int round = 0; round < kRounds; ++round) {
    // The order turns by one each round, so that none always runs first.
    std::rotate(order.begin(), order.begin() + 1, order.end());
    for (const Child child : order) {
      const bench::ChildRun run = runOnce(child, round);
      if (!run.ok) {
        std::printf("the %s child did not reach its first frame\n", nameOf(child));
        bench::verdict("the program starts and shows its first frame", false, "a child failed");
        return 1;
      }
      const double whole = run.secondsToMarker + run.secondsMarkerToExit;
      std::printf("%-6d %-8s %11.1f ms %9.1f MB %13.1f ms %11.1f ms\n", round, nameOf(child),
                  run.secondsToMarker * 1e3, run.peakRssMb, run.secondsMarkerToExit * 1e3, whole * 1e3);
      Series& s = series[std::size_t(child)];
      s.frame.push_back(run.secondsToMarker * 1e9);
      s.rss.push_back(run.peakRssMb);
      s.exit.push_back(run.secondsMarkerToExit * 1e9);
      s.whole.push_back(whole * 1e9);
    }
  }
  std::filesystem::remove_all(benchFolder("used", 0));
  const Series& bare = series[std::size_t(Child::Bare)];
  const double bareFrame = bench::median(bare.frame), bareWhole = bench::median(bare.whole);
  const double bareRss = bench::median(bare.rss), bareExit = bench::median(bare.exit);
  for (const Child child : {Child::FreshFolder, Child::UsedFolder}) {
    const Series& s = series[std::size_t(child)];
    const std::string folder = child == Child::FreshFolder ? "a fresh folder" : "a used folder";
    const double frame = bench::median(s.frame), whole = bench::median(s.whole);
    std::printf("medians over %d rounds on %s: first frame %.1f ms against %.1f ms (%.2fx), start to exit %.1f ms "
                "against %.1f ms (%.2fx)\n",
                kRounds, folder.c_str(), frame / 1e6, bareFrame / 1e6, frame / bareFrame, whole / 1e6, bareWhole / 1e6,
                whole / bareWhole);
    bench::ratioVerdict("on " + folder + " the program's first frame within 1.2x of a bare Qt Quick window's",
                        "program", frame, "bare window", bareFrame, 1.2);
    bench::ratioVerdict("on " + folder + " the program's start to exit within 1.2x of a bare Qt Quick window's",
                        "program", whole, "bare window", bareWhole, 1.2);
  }
  const Series& fresh = series[std::size_t(Child::FreshFolder)];
  const double rss = bench::median(fresh.rss), exit = bench::median(fresh.exit);
  char measured[160];
  std::snprintf(measured, sizeof measured, "program %.1f MB, bare window %.1f MB: %.1f MB more, %.2fx", rss, bareRss,
                rss - bareRss, rss / bareRss);
  bench::verdict("the program's peak RSS at most 30 MB above a bare Qt Quick window's", rss - bareRss <= 30, measured);
  std::snprintf(measured, sizeof measured, "program %s, bare window %s", bench::formatNanoseconds(exit).c_str(),
                bench::formatNanoseconds(bareExit).c_str());
  bench::verdict("the program ends at most 100 ms after its first frame", exit <= 100e6, measured);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], kBareWindowFlag) == 0) return runBareWindow(argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("VELTRIX_QUIT_AFTER_FIRST_FRAME", "1", 1);
  setenv("VELTRIX_STANDIN_SPEED", "0", 0);
  g_self = std::filesystem::canonical("/proc/self/exe").string();
  return runRounds();
}
