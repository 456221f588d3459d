// The main window as the user left it: size, place and maximised state survive a
// restart through localAppSettings, and another start brings the window forward.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>
#include <cstdlib>
#include <memory>

#include "app/qml_views/root_views.h"
#include "app/startup/single_instance.h"
#include "services/global/local_app_settings.h"
#include "tests/ui/qml_problems.h"

namespace {

constexpr int kWaitMs = 5000;

// One run of the window: its own settings object on the shared file, and main.qml
// loaded from the sources with no other root context property than the guard.
class WindowRun {
 public:
  explicit WindowRun(const QString& settingsFile, QObject* guard = nullptr)
      : m_settings(std::make_unique<global::LocalAppSettings>(settingsFile, false, QString())) {
    m_engine.rootContext()->setContextProperty("localAppSettings", m_settings.get());
    if (guard) m_engine.rootContext()->setContextProperty("singleInstance", guard);
    m_views = std::make_unique<qml_views::RootViews>(m_engine);
    m_engine.setInitialProperties({{"views", QVariant::fromValue(static_cast<QObject*>(m_views.get()))}});
    m_engine.load(QUrl::fromLocalFile(QStringLiteral(VELTRIX_SOURCE_DIR "/ui/main.qml")));
    if (!m_engine.rootObjects().isEmpty()) m_window = qobject_cast<QQuickWindow*>(m_engine.rootObjects().front());
  }

  QQuickWindow* window() const { return m_window; }
  QQmlApplicationEngine& engine() { return m_engine; }
  global::LocalAppSettings& settings() { return *m_settings; }

 private:
  std::unique_ptr<global::LocalAppSettings> m_settings;
  // Made over the engine and gone after it, with the window the engine holds.
  std::unique_ptr<qml_views::RootViews> m_views;
  QQmlApplicationEngine m_engine;
  QQuickWindow* m_window = nullptr;
};

// Fails a test on any warning or error that Qt or the QML engine reports.
class WindowState : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_test::QmlProblems::install();
  }
  void TearDown() override {
    ui_test::QmlProblems::uninstall();
    const QStringList problems = ui_test::QmlProblems::take();
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
  }
  QString settingsFile() const { return m_data.filePath("qt/global"); }
  QTemporaryDir m_data;
};

TEST_F(WindowState, SizeAndPlaceComeBackAfterARestart) {
  const QRect chosen(40, 50, 640, 400);
  {
    WindowRun first(settingsFile());
    ASSERT_NE(first.window(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.window()->isExposed(); }, kWaitMs));
    EXPECT_EQ(first.window()->visibility(), QWindow::Windowed);
    first.window()->setGeometry(chosen);  // as the user drags and resizes it
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.settings().getGeometry().toRect() == chosen; }, kWaitMs));
    EXPECT_EQ(first.settings().getVisibility(), QWindow::Windowed);
  }
  WindowRun second(settingsFile());
  ASSERT_NE(second.window(), nullptr);
  EXPECT_EQ(second.window()->geometry(), chosen);
  EXPECT_EQ(second.window()->visibility(), QWindow::Windowed);
}

// Nothing kept yet, or a place that is gone: the window opens centred on the primary
// screen and fits inside it.
TEST_F(WindowState, AFirstStartOpensCentredOnThePrimaryScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QVariant starts[] = {QVariant(), QRect(screen.right() + 2000, 10, 640, 400)};
  for (const QVariant& kept : starts) {
    SCOPED_TRACE(kept.isValid() ? "a place on a screen that is gone" : "nothing kept");
    if (kept.isValid()) global::LocalAppSettings(settingsFile(), false, QString()).setGeometry(kept);
    WindowRun run(settingsFile());
    ASSERT_NE(run.window(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.window()->isExposed(); }, kWaitMs));
    const QRect shown = run.window()->geometry();
    EXPECT_TRUE(screen.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
    EXPECT_LE(std::abs(shown.center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(shown.center().y() - screen.center().y()), 1);
    EXPECT_GE(shown.width(), run.window()->minimumWidth());
  }
}

// Ctrl+Q quits, keeping the window's place as closing it does.
TEST_F(WindowState, CtrlQQuitsAndKeepsThePlace) {
  const QRect chosen(60, 40, 700, 500);
  WindowRun run(settingsFile());
  ASSERT_NE(run.window(), nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return run.window()->isExposed(); }, kWaitMs));
  run.window()->requestActivate();
  ASSERT_TRUE(QTest::qWaitFor([&] { return run.window()->isActive(); }, kWaitMs));
  run.window()->setGeometry(chosen);
  ASSERT_TRUE(QTest::qWaitFor([&] { return run.window()->geometry() == chosen; }, kWaitMs));
  QSignalSpy quit(&run.engine(), &QQmlEngine::quit);
  QTest::keyClick(run.window(), Qt::Key_Q, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return quit.count() == 1; }, kWaitMs));
  EXPECT_EQ(run.settings().getGeometry().toRect(), chosen);
}

TEST_F(WindowState, AMaximisedWindowComesBackMaximisedOverItsNormalSize) {
  const QRect normal(30, 20, 500, 300);
  {
    WindowRun first(settingsFile());
    ASSERT_NE(first.window(), nullptr);
    first.window()->setGeometry(normal);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.settings().getGeometry().toRect() == normal; }, kWaitMs));
    first.window()->showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.settings().getVisibility() == QWindow::Maximized; }, kWaitMs));
    // Closing saves at once; the normal size stays the one kept.
    first.window()->close();
    EXPECT_EQ(first.settings().getGeometry().toRect(), normal);
  }
  WindowRun second(settingsFile());
  ASSERT_NE(second.window(), nullptr);
  EXPECT_EQ(second.window()->visibility(), QWindow::Maximized);
  EXPECT_NE(second.window()->geometry(), normal);
  second.window()->close();
  EXPECT_EQ(second.settings().getGeometry().toRect(), normal);
  EXPECT_EQ(second.settings().getVisibility(), QWindow::Maximized);
}

// A window left as it opened leaves the settings as they were: a first start that ends
// at once writes no settings file. A change is kept, also one back to how it opened.
TEST_F(WindowState, OnlyAChangedStateIsWritten) {
  {
    WindowRun first(settingsFile());
    ASSERT_NE(first.window(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.window()->isExposed(); }, kWaitMs));
    first.window()->close();
  }
  EXPECT_FALSE(QFileInfo::exists(settingsFile()));
  WindowRun second(settingsFile());
  ASSERT_NE(second.window(), nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return second.window()->isExposed(); }, kWaitMs));
  second.window()->showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return second.settings().getVisibility() == QWindow::Maximized; }, kWaitMs));
  second.window()->showNormal();
  EXPECT_TRUE(QTest::qWaitFor([&] { return second.settings().getVisibility() == QWindow::Windowed; }, kWaitMs));
}

TEST_F(WindowState, WhatCannotBeShownIsNotRestored) {
  const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
  const struct {
    const char* what;
    QVariant geometry;
    qlonglong visibility;
    QWindow::Visibility shown;
  } cases[] = {
      {"a place on a screen that is gone", QRect(screen.right() + 2000, 10, 640, 400), 2, QWindow::Windowed},
      {"a window too small to use", QRect(10, 10, 20, 10), 2, QWindow::Windowed},
      {"a geometry that is no rectangle", QVariant(QStringLiteral("wide")), 2, QWindow::Windowed},
      {"a minimised window", QRect(10, 10, 640, 400), QWindow::Minimized, QWindow::Windowed},
      {"a hidden window", QRect(10, 10, 640, 400), QWindow::Hidden, QWindow::Windowed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      global::LocalAppSettings settings(settingsFile(), false, QString());
      settings.setGeometry(c.geometry);
      settings.setVisibility(c.visibility);
    }
    WindowRun run(settingsFile());
    ASSERT_NE(run.window(), nullptr);
    EXPECT_TRUE(run.window()->isVisible());
    EXPECT_EQ(run.window()->visibility(), c.shown);
    EXPECT_GE(run.window()->width(), run.window()->minimumWidth());
    EXPECT_TRUE(screen.intersects(run.window()->geometry()));
  }
}

TEST_F(WindowState, AnotherStartBringsTheWindowToTheFront) {
  const QString socket = m_data.filePath("guard");
  SingleInstance guard({socket}, QString());
  ASSERT_FALSE(guard.secondInstance());
  WindowRun run(settingsFile(), &guard);
  ASSERT_NE(run.window(), nullptr);

  QWindow other;
  other.setGeometry(0, 0, 200, 200);
  other.show();
  other.requestActivate();
  ASSERT_TRUE(QTest::qWaitFor([&] { return other.isActive(); }, kWaitMs));
  run.window()->showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return run.window()->visibility() == QWindow::Minimized; }, kWaitMs));

  SingleInstance second({socket}, QString());
  ASSERT_TRUE(second.secondInstance());
  EXPECT_TRUE(QTest::qWaitFor([&] { return run.window()->isActive(); }, kWaitMs));
  EXPECT_EQ(run.window()->visibility(), QWindow::Windowed);
  EXPECT_FALSE(other.isActive());
}

}  // namespace
