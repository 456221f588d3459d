/*
 * Puts an error that ends the program in front of a person: first as a line on standard error,
 * then, if the environment points to a display, in a small QML window. The line goes out before
 * anything graphical is tried, so it does not depend on Qt being able to start. Once the window is
 * open, the report returns only after its event loop has ended, and a failure on the way to the
 * window is swallowed.
 */
#include "app/app_controller/error_report.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <iostream>
#include <memory>

#include "core/utils/exception_type.h"

namespace {

constexpr const char* kMessageBox = R"(
import QtQuick
import QtQuick.Window
Window {
    width: 480; height: 160; visible: true; title: "Veltrix"
    Text {
        anchors { fill: parent; margins: 16 }
        text: errorText; wrapMode: Text.Wrap
    }
    Rectangle {
        anchors { right: parent.right; bottom: parent.bottom; margins: 12 }
        width: 80; height: 32; radius: 4; color: "#4360df"
        Text { anchors.centerIn: parent; text: "OK"; color: "white" }
        MouseArea { anchors.fill: parent; onClicked: Qt.quit() }
    }
}
)";

void showMessageBox(const std::string& text, int argc, char** argv) {
  std::unique_ptr<QGuiApplication> ownApp;
  // An application object is made only if the process has none yet. It is declared before the
  // engine so that it is destroyed after it, and it keeps a reference to argc, which as a
  // parameter outlives it.
  if (!QGuiApplication::instance()) ownApp = std::make_unique<QGuiApplication>(argc, argv);
  QQmlApplicationEngine engine;
  // The QML text finds errorText by name in the root context, so it has to be set before loadData
  // creates the window.
  engine.rootContext()->setContextProperty(QStringLiteral("errorText"), QString::fromStdString(text));
  engine.loadData(kMessageBox);
  // If the QML failed to load there is no button to call Qt.quit(), and the event loop would never
  // end.
  if (!engine.rootObjects().isEmpty()) QGuiApplication::exec();
}

}  // namespace

bool displayAvailable() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  // A prefix test, because the variable may carry options after the name, as in "offscreen:...".
  if (platform.startsWith("offscreen") || platform.startsWith("minimal")) return false;
  return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

std::string unhandledErrorText(const std::exception& error) {
  return "Error: unhandled exception: " + std::string(error.what()) + " [" + exceptionTypeName(error) + "]";
}

void reportUnhandledError(const std::string& text, int argc, char** argv) {
  std::cerr << text << std::endl;
  if (!displayAvailable()) return;
  try {
    showMessageBox(text, argc, argv);
  } catch (...) {
    // The line on standard error stands; the box is a courtesy.
  }
}
