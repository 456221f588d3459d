// Entry of the browser page tests: the web engine is prepared as the program does it,
// before the application object, then one QGuiApplication runs every test. The engine's
// processes draw without a GPU, and a run as root (CI) has them without their sandbox;
// both only here, never in the program.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtWebEngineQuick/QQuickWebEngineProfile>

#include <QDeadlineTimer>
#include <QThread>

#include <unistd.h>

#include <atomic>

#include "platform/components/veltrixq.h"
#include "tests/support/environment.h"

namespace {

// Starting the engine notes on the offscreen platform that it found no GPU to draw with,
// which --disable-gpu asks for anyway; that is the engine's own, heard before any test.
// The note comes from the engine's threads a moment after the start, on a busy machine
// as late as the first test, which took it for one of its own problems: the start waits
// until it has come (a minute at most), listening beside whatever else hears the messages.
constexpr QLatin1String kNoGpuNote("No suitable graphics backend found");
std::atomic<bool> g_noGpuNoted{false};
QtMessageHandler g_nextHandler = nullptr;

void noteNoGpu(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(kNoGpuNote)) g_noGpuNoted = true;
  if (g_nextHandler) g_nextHandler(type, context, message);
}

void startTheEngineAndHearItsNote() {
  g_nextHandler = qInstallMessageHandler(noteNoGpu);
  QQuickWebEngineProfile::defaultProfile()->httpUserAgent();
  const QDeadlineTimer deadline(60000);
  while (!g_noGpuNoted && !deadline.hasExpired()) {
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  qInstallMessageHandler(g_nextHandler);
}

}  // namespace

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The web engine's own library (Chromium inside Qt WebEngine, not instrumented) frees
// some of its objects with a size other than the one they were made with; AddressSanitizer
// would stop this program at the first page closed. Off in this program only; every
// other check, leaks included, stays on.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
#endif
#endif

int main(int argc, char** argv) {
  test_env::putChangedNames();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("VELTRIX_STANDIN_SPEED")) test_env::set("VELTRIX_STANDIN_SPEED", "0");
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-logging --log-level=3");
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  veltrixq_initializeWebEngine();
  QGuiApplication app(argc, argv);
  {
    // The web engine's module notes, once per process and on stderr, that some of its
    // value types are no QML types; that is Qt's own, so it is heard before any test.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtWebEngine\nimport QtQml\nQtObject {}", QUrl());
    delete component.create();
  }
  startTheEngineAndHearItsNote();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new test_env::RestoreAfterEachTest);
  return RUN_ALL_TESTS();
}
