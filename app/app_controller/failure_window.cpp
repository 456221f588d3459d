/*
 * Builds a modal dialog from QML source held in the binary and returns it already visible. The
 * message goes in as the initial value of a required property; OK, the Enter keys and closing all
 * lead to one guarded function, so Qt.exit(1) is called once. The engine becomes the window's
 * parent, and the window therefore lasts until the engine goes unless it is deleted sooner.
 */
#include "app/app_controller/failure_window.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QVariantMap>

namespace {

// The message is the program's own; it is shown as plain text all the same.
constexpr const char* kFailureWindow = R"(
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Window

Window {
    id: window
    required property string message
    property bool acknowledged: false

    // Enter, OK and closing may all come: the first one ends the program.
    function acknowledge() {
        if (acknowledged)
            return
        acknowledged = true
        Qt.exit(1)
    }

    objectName: "failureWindow"
    title: "Veltrix"
    flags: Qt.Dialog
    modality: Qt.ApplicationModal
    width: 440
    height: content.implicitHeight + 32
    visible: true
    onClosing: window.acknowledge()

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Text {
            objectName: "failureMessage"
            Layout.fillWidth: true
            text: window.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Button {
            id: okButton
            objectName: "failureOkButton"
            Layout.alignment: Qt.AlignRight
            text: "OK"
            focus: true
            Accessible.name: text
            onClicked: window.acknowledge()
            Keys.onReturnPressed: window.acknowledge()
            Keys.onEnterPressed: window.acknowledge()
        }
    }
    Component.onCompleted: {
        window.requestActivate()
        okButton.forceActiveFocus()
    }
}
)";

}  // namespace

QObject* showFailureWindow(QQmlEngine& engine, const QString& message) {
  // The component is needed only to create the window and may go at the end of this call.
  QQmlComponent component(&engine);
  // The source comes from memory; the URL serves as the base for relative paths and as the name in
  // error messages.
  component.setData(kFailureWindow, QUrl(QStringLiteral("qrc:/failure_window.qml")));
  // A required property must get its value during creation; setting it on the finished object
  // would be too late.
  QObject* window = component.createWithInitialProperties(QVariantMap{{QStringLiteral("message"), message}});
  if (!window) return nullptr;
  // An object without a parent that is returned to QML could be garbage collected; C++ ownership
  // rules that out, and the parent set next takes care of deleting it.
  QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
  window->setParent(&engine);
  return window;
}
