// main.qml as the program loads it: through the application controller, on the
// local backend, offscreen. Any QML warning or error fails the test.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>
#include <mutex>
#include <sstream>

#include "app/app_controller/app_controller.h"
#include "core/config/environment.h"
#include "app/foundation/app_foundation.h"
#include "core/config/process_state.h"
#include "qml_bridge/guard_check.h"
#include "services/global/qml_engine.h"

namespace {

std::mutex g_lock;
QStringList g_problems;

void recordQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  std::lock_guard lock(g_lock);
  g_problems.append(message);
}

TEST(MainQml, LoadsOnTheLocalBackendWithoutWarnings) {
  QTemporaryDir temp;
  std::ostringstream out;
  startup::initProcessState({"-d=" + temp.path().toStdString()}, config::MapEnvironment({}, "/tmp"),
                            {"veltrix", out});
  ASSERT_TRUE(QResource::registerResource(QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc")));
  qInstallMessageHandler(recordQtMessage);

  auto foundation = newAppFoundation();
  auto controller = newAppController(foundation);
  controller->start();

  const QList<QObject*> roots = global::getEngine().rootObjects();
  ASSERT_EQ(roots.size(), 1);
  auto* window = qobject_cast<QQuickWindow*>(roots.front());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  QObject* state = window->findChild<QObject*>(QStringLiteral("stateText"));
  ASSERT_NE(state, nullptr);
  // The welcome follows once the controller has settled on the onboarding.
  EXPECT_TRUE(QTest::qWaitFor([&] { return state->property("text").toString().startsWith("Welcome"); }, 20000))
      << state->property("text").toString().toStdString();
  // Every QML-facing object the program created runs its slots and accessors guarded.
  EXPECT_EQ(bridge::unguardedEntriesOfLiveObjects(), QStringList());

  controller->destroy();
  deleteAppFoundation(*foundation);
  qInstallMessageHandler(nullptr);
  std::lock_guard lock(g_lock);
  EXPECT_TRUE(g_problems.isEmpty()) << g_problems.join("\n").toStdString();
}

}  // namespace
