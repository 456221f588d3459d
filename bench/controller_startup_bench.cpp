// Start-up of the program to the first frame of its window, beside a bare Qt
// Quick window of the same size, both offscreen and each in a fresh process
// with a fresh data folder. Reports the time to the first frame (manual time)
// and the child's peak resident memory.
//
// The bare window renders with the program's render loop (renderLoopFor, which the
// program sets for itself), so the two differ only in what the program adds.
// Targets: the program at most 1.5x the bare window's time and at most 30 MB
// more memory.
#include "app/startup/render_loop.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <chrono>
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

struct ChildRun {
  double secondsToFirstFrame = 0;
  double peakRssMb = 0;
  bool ok = false;
};

// Starts the command with its output on a pipe, waits for the first-frame line,
// then for the end, and reads the child's peak memory.
ChildRun runChild(const std::vector<std::string>& command) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    std::vector<char*> argv;
    for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  ChildRun run;
  std::string output;
  char buffer[4096];
  ssize_t got;
  while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
    output.append(buffer, static_cast<std::size_t>(got));
    if (!run.ok && output.find("first frame shown") != std::string::npos) {
      run.secondsToFirstFrame =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      run.ok = true;
    }
  }
  close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.ok = run.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

std::string g_self;

void measure(benchmark::State& state, bool program) {
  double peak = 0;
  int runs = 0;
  for (auto _ : state) {
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() /
        ("veltrix-bench-" + std::to_string(getpid()) + "-" + std::to_string(runs));
    const std::vector<std::string> command =
        program ? std::vector<std::string>{VELTRIX_BINARY_DIR "/bin/veltrix", "-d=" + dataDir.string()}
                : std::vector<std::string>{g_self, kBareWindowFlag};
    const ChildRun run = runChild(command);
    std::filesystem::remove_all(dataDir);
    if (!run.ok) {
      state.SkipWithError("the child did not reach its first frame");
      break;
    }
    state.SetIterationTime(run.secondsToFirstFrame);
    peak += run.peakRssMb;
    ++runs;
  }
  if (runs > 0) state.counters["peak_rss_MB"] = peak / runs;
}

void BM_BareQuickWindowFirstFrame(benchmark::State& state) { measure(state, false); }
void BM_ProgramFirstFrame(benchmark::State& state) { measure(state, true); }

BENCHMARK(BM_BareQuickWindowFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ProgramFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], kBareWindowFlag) == 0) return runBareWindow(argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("VELTRIX_QUIT_AFTER_FIRST_FRAME", "1", 1);
  setenv("VELTRIX_STANDIN_SPEED", "0", 0);
  g_self = std::filesystem::canonical("/proc/self/exe").string();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
