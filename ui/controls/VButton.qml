// A push button: Enter or Space activates it when it has the keyboard focus.
import QtQuick
import QtQuick.Controls.Basic

Button {
    id: control

    property bool primary: false
    property bool destructive: false

    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()

    contentItem: Text {
        text: control.text
        font.pixelSize: Theme.bodySize
        color: control.primary || control.destructive ? Theme.accentText : Theme.text
        opacity: control.enabled ? 1.0 : 0.5
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        elide: Text.ElideRight
    }
    background: Rectangle {
        implicitWidth: 140
        implicitHeight: 40
        radius: Theme.radius
        color: control.destructive ? Theme.danger : control.primary ? Theme.accent : Theme.surface
        opacity: control.enabled ? (control.down ? 0.8 : 1.0) : 0.5
        border.width: control.activeFocus ? 2 : 1
        border.color: control.activeFocus ? Theme.focus : Theme.border
    }
}
