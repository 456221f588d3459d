// Entry of the browser page tests: the web engine is prepared as the program does it,
// before the application object, then one QGuiApplication runs every test. The engine's
// processes draw without a GPU, and a run as root (CI) has them without their sandbox;
// both only here, never in the program.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtWebEngineQuick/QQuickWebEngineProfile>

#include <unistd.h>

#include "platform/components/veltrixq.h"
#include "tests/support/environment.h"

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
  // Starting the engine notes on the offscreen platform that it found no GPU to draw
  // with, which --disable-gpu asks for anyway; also heard before any test.
  QQuickWebEngineProfile::defaultProfile()->httpUserAgent();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new test_env::RestoreAfterEachTest);
  return RUN_ALL_TESTS();
}
