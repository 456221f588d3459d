// The window that tells why the program ends: it shows the reason as plain text, and
// Enter, OK or closing it ends the program once with exit code 1.
#include "app/app_controller/failure_window.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <functional>
#include <vector>

#include "tests/core/tasks/run_events.h"

namespace {

// Delivers both events directly to the window, without the window system. Qt Quick passes them on
// to the item with active focus, so that item must be settled first.
void pressKey(QQuickWindow& window, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QGuiApplication::sendEvent(&window, &press);
  QGuiApplication::sendEvent(&window, &release);
}

TEST(FailureWindow, ShowsTheReasonAndEndsTheProgramOnceWithCodeOne) {
  const struct {
    const char* name;
    std::function<void(QQuickWindow&)> acknowledge;
  } cases[] = {
      {"Enter", [](QQuickWindow& w) { pressKey(w, Qt::Key_Return); }},
      {"Enter on the keypad", [](QQuickWindow& w) { pressKey(w, Qt::Key_Enter); }},
      {"OK", [](QQuickWindow& w) {
         // A failed ASSERT leaves only this lambda; the wait for an exit code below then fails the
         // test.
         QObject* ok = w.findChild<QObject*>(QStringLiteral("failureOkButton"));
         ASSERT_NE(ok, nullptr);
         EXPECT_EQ(ok->property("text").toString(), QStringLiteral("OK"));
         QMetaObject::invokeMethod(ok, "clicked");
       }},
      {"closing the window", [](QQuickWindow& w) { w.close(); }},
  };
  // Each way of acknowledging gets its own engine and window, so exit codes cannot carry over.
  for (const auto& c : cases) {
    QQmlEngine engine;
    std::vector<int> exits;
    // Records the code instead of ending the test program.
    QObject::connect(&engine, &QQmlEngine::exit, [&](int code) { exits.push_back(code); });
    // The markup is deliberate input: as plain text the tags must appear literally, which text
    // format 0 ensures.
    const QString reason = QStringLiteral("The profile's <b>keypair</b> cannot be found");
    auto* window = qobject_cast<QQuickWindow*>(showFailureWindow(engine, reason));
    ASSERT_NE(window, nullptr) << c.name;
    EXPECT_TRUE(window->isVisible()) << c.name;
    auto* text = window->findChild<QQuickItem*>(QStringLiteral("failureMessage"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("text").toString(), reason);
    EXPECT_EQ(text->property("textFormat").toInt(), 0) << "plain text";
    QQuickItem* ok = window->findChild<QQuickItem*>(QStringLiteral("failureOkButton"));
    // Enter reaches the button only once it has active focus, which arrives some event-loop turns
    // after showing.
    ASSERT_TRUE(runEventsUntil([&] { return ok && ok->hasActiveFocus(); })) << c.name;
    EXPECT_TRUE(exits.empty()) << c.name << ": nothing ends before the person acknowledges it";
    c.acknowledge(*window);
    ASSERT_TRUE(runEventsUntil([&] { return !exits.empty(); })) << c.name;
    // A second acknowledgement (closing after OK) changes nothing.
    window->close();
    QCoreApplication::processEvents();
    // A second exit would make the list {1, 1}.
    EXPECT_EQ(exits, std::vector<int>{1}) << c.name;
  }
}

}  // namespace
