// Start-up of the program to the first frame of its window, beside a bare Qt Quick window of
// the same size, both offscreen and each in a fresh process with a fresh data folder, the two
// alternating round by round. Reports the time to the first frame, the child's peak resident
// memory and the time from the first frame to the end of the process (both quit right after
// their first frame, the program the normal way, tearing everything down).
//
// The bare window renders with the program's render loop (renderLoopFor, which the
// program sets for itself), so the two differ only in what the program adds.
// Targets: the program at most 1.5x the bare window's time to the first frame, at most 30 MB
// more memory, and its exit at most 100 ms after its first frame.
#include "app/startup/render_loop.h"
#include "bench/child_process.h"
#include "bench/verdict.h"

#include <unistd.h>

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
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

bench::ChildRun runOnce(bool program, int round) {
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() /
      ("veltrix-bench-" + std::to_string(getpid()) + "-" + std::to_string(round));
  const std::vector<std::string> command =
      program ? std::vector<std::string>{VELTRIX_BINARY_DIR "/bin/veltrix", "-d=" + dataDir.string()}
              : std::vector<std::string>{g_self, kBareWindowFlag};
  const bench::ChildRun run = bench::runChild(command, "first frame shown");
  std::filesystem::remove_all(dataDir);
  return run;
}

constexpr int kRounds = 11;

int runRounds() {
  std::vector<double> bareFrame, programFrame, bareRss, programRss, bareExit, programExit;
  std::printf("%-6s %-8s %14s %12s %16s\n", "round", "child", "first frame", "peak RSS", "frame to exit");
  for (int round = 0; round < kRounds; ++round) {
    // Each round starts with the other child than the last, so neither always runs first.
    for (const bool program : round % 2 == 0 ? std::vector{false, true} : std::vector{true, false}) {
      const bench::ChildRun run = runOnce(program, round);
      if (!run.ok) {
        std::printf("the %s did not reach its first frame\n", program ? "program" : "bare window");
        bench::verdict("the program starts and shows its first frame", false, "a child failed");
        return 1;
      }
      std::printf("%-6d %-8s %11.1f ms %9.1f MB %13.1f ms\n", round, program ? "program" : "bare",
                  run.secondsToMarker * 1e3, run.peakRssMb, run.secondsMarkerToExit * 1e3);
      (program ? programFrame : bareFrame).push_back(run.secondsToMarker * 1e9);
      (program ? programRss : bareRss).push_back(run.peakRssMb);
      (program ? programExit : bareExit).push_back(run.secondsMarkerToExit * 1e9);
    }
  }
  const double frame = bench::median(programFrame), bareFrameMedian = bench::median(bareFrame);
  const double rss = bench::median(programRss), bareRssMedian = bench::median(bareRss);
  const double exit = bench::median(programExit), bareExitMedian = bench::median(bareExit);
  std::printf("medians over %d rounds: first frame %.1f ms against %.1f ms (%.2fx), peak RSS %.1f MB against %.1f MB "
              "(%.2fx), first frame to exit %.1f ms against %.1f ms\n",
              kRounds, frame / 1e6, bareFrameMedian / 1e6, frame / bareFrameMedian, rss, bareRssMedian,
              rss / bareRssMedian, exit / 1e6, bareExitMedian / 1e6);
  bench::ratioVerdict("the program's first frame within 1.5x of a bare Qt Quick window's", "program", frame,
                      "bare window", bareFrameMedian, 1.5);
  char measured[160];
  std::snprintf(measured, sizeof measured, "program %.1f MB, bare window %.1f MB: %.1f MB more, %.2fx", rss,
                bareRssMedian, rss - bareRssMedian, rss / bareRssMedian);
  bench::verdict("the program's peak RSS at most 30 MB above a bare Qt Quick window's", rss - bareRssMedian <= 30,
                 measured);
  std::snprintf(measured, sizeof measured, "program %s, bare window %s", bench::formatNanoseconds(exit).c_str(),
                bench::formatNanoseconds(bareExitMedian).c_str());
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
