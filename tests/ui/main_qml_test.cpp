// main.qml as the program loads it: through the application controller, on the
// local backend, offscreen. Any QML warning or error fails the test.
#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QEventLoop>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <sstream>

#include "app/app_controller/app_controller.h"
#include "core/config/environment.h"
#include "app/foundation/app_foundation.h"
#include "core/config/process_state.h"
#include "qml_bridge/guard_check.h"
#include "services/global/qml_engine.h"
#include "tests/ui/qml_problems.h"

namespace {

// The program's start as far as its window: the process state on a fresh data folder,
// the interface's resources and the application controller, started.
class StartedProgram {
 public:
  StartedProgram() {
    std::ostringstream out;
    startup::initProcessState({"-d=" + m_folder.path().toStdString()}, config::MapEnvironment({}, "/tmp"),
                              {"veltrix", out});
    m_resources = QResource::registerResource(QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc"));
    if (!m_resources) return;
    m_foundation = newAppFoundation();
    m_controller = newAppController(m_foundation);
    m_controller->start();
    const QList<QObject*> roots = global::getEngine().rootObjects();
    if (roots.size() == 1) m_window = qobject_cast<QQuickWindow*>(roots.front());
  }
  ~StartedProgram() { stop(); }
  void stop() {
    if (!m_controller) return;
    m_controller->destroy();
    deleteAppFoundation(*m_foundation);
    m_controller.reset();
  }
  // The window, or null when the resources or the window did not load.
  QQuickWindow* window() const { return m_window; }

 private:
  QTemporaryDir m_folder;
  bool m_resources = false;
  std::shared_ptr<AppFoundation> m_foundation;
  std::shared_ptr<AppController> m_controller;
  QQuickWindow* m_window = nullptr;
};

TEST(MainQml, LoadsOnTheLocalBackendWithoutWarnings) {
  ui_test::QmlProblems::install();
  StartedProgram program;
  QQuickWindow* window = program.window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  QObject* state = window->findChild<QObject*>(QStringLiteral("stateText"));
  ASSERT_NE(state, nullptr);
  // The welcome follows once the controller has settled on the onboarding.
  EXPECT_TRUE(QTest::qWaitFor([&] { return state->property("text").toString().startsWith("Welcome"); }, 20000))
      << state->property("text").toString().toStdString();
  // Every QML-facing object the program created runs its slots and accessors guarded.
  EXPECT_EQ(bridge::unguardedEntriesOfLiveObjects(), QStringList());

  program.stop();
  ui_test::QmlProblems::uninstall();
  const QStringList problems = ui_test::QmlProblems::take();
  EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
}

// The screens below the header load only once the window has drawn its first frame,
// which then waits for none of their loading: when the controller has loaded the window,
// the loader holds nothing yet; the onboarding follows the first frame.
TEST(MainQml, TheScreensLoadAfterTheFirstFrame) {
  StartedProgram program;
  QQuickWindow* window = program.window();
  ASSERT_NE(window, nullptr);
  QObject* content = window->findChild<QObject*>(QStringLiteral("contentLoader"));
  ASSERT_NE(content, nullptr);
  std::atomic<int> frames{0};
  QObject::connect(window, &QQuickWindow::frameSwapped, window, [&frames] { ++frames; }, Qt::DirectConnection);
  EXPECT_TRUE(content->property("source").toUrl().isEmpty()) << content->property("source").toString().toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->findChild<QObject*>(QStringLiteral("onboardingView")) != nullptr; },
                              20000));
  EXPECT_GE(frames.load(), 1);
}

// The welcome's first frame makes only what it shows: the state line, hidden while the
// onboarding screens say what they are for, keeps its text but has no label, and the
// card's line has none without a card state. Once the frame is drawn, Ctrl+Q answers in
// every window of the program and the window's palette has the theme's colours.
TEST(MainQml, TheWelcomeMakesOnlyWhatItShowsAndTheRestFollowsTheFirstFrame) {
  ui_test::QmlProblems::install();
  StartedProgram program;
  QQuickWindow* window = program.window();
  ASSERT_NE(window, nullptr);
  QObject* state = window->findChild<QObject*>(QStringLiteral("stateText"));
  QObject* card = window->findChild<QObject*>(QStringLiteral("cardStateLine"));
  QObject* quit = window->findChild<QObject*>(QStringLiteral("quitShortcut"));
  ASSERT_NE(state, nullptr);
  ASSERT_NE(card, nullptr);
  ASSERT_NE(quit, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return state->property("text").toString().startsWith("Welcome"); }, 20000))
      << state->property("text").toString().toStdString();
  EXPECT_FALSE(state->property("visible").toBool());
  EXPECT_EQ(state->property("item").value<QObject*>(), nullptr);
  EXPECT_FALSE(card->property("visible").toBool());
  EXPECT_EQ(card->property("item").value<QObject*>(), nullptr);

  ASSERT_TRUE(QTest::qWaitFor([&] { return window->findChild<QObject*>(QStringLiteral("onboardingView")) != nullptr; },
                              20000));
  EXPECT_EQ(quit->property("context").toInt(), int(Qt::ApplicationShortcut));
  QObject* palette = window->property("palette").value<QObject*>();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->property("window").value<QColor>(), QColor(QStringLiteral("#f4f5f7")));
  EXPECT_EQ(palette->property("text").value<QColor>(), QColor(QStringLiteral("#1b1d23")));

  program.stop();
  ui_test::QmlProblems::uninstall();
  const QStringList problems = ui_test::QmlProblems::take();
  EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
}

}  // namespace
