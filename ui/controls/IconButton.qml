// A small button that shows a symbol: its text says what it does, in a tool tip on hover
// and to assistive tools, and Enter or Space activates it when it has the keyboard focus.
import QtQuick
import QtQuick.Controls.Basic

ToolButton {
    id: control

    // The symbol drawn (one character of the interface's font).
    property string glyph: ""
    // Drawn in the danger colour.
    property bool destructive: false

    // Beside the symbol, a short word or count (a pinned count).
    property string caption: ""

    implicitWidth: Math.max(36, contentItem.implicitWidth + 16)
    implicitHeight: 36
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Accessible.role: Accessible.Button
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()
    ToolTip.visible: hovered && text !== ""
    ToolTip.delay: 500
    ToolTip.text: text

    contentItem: Text {
        text: control.caption !== "" ? control.glyph + " " + control.caption : control.glyph
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 18
        color: control.destructive ? Theme.danger : control.checked ? Theme.accentOnBackground : Theme.text
        opacity: control.enabled ? 1.0 : 0.4
    }
    background: Rectangle {
        radius: Theme.radius
        color: control.down || control.checked ? Theme.selected : control.hovered ? Theme.hover : "transparent"
        border.width: control.activeFocus ? 2 : 0
        border.color: Theme.focus
    }
}
