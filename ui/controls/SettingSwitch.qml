// A settings switch: shows `value` (bound to the stored setting) and asks for a change
// with changeRequested; the switch then follows `value` again, so it shows what was
// kept, also when the change was refused or came from elsewhere. Space toggles it.
import QtQuick
import QtQuick.Controls.Basic

Switch {
    id: control

    property bool value: false
    signal changeRequested(bool value)

    checked: value
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    font.pixelSize: Theme.bodySize
    onToggled: {
        const wanted = checked
        changeRequested(wanted)
        checked = Qt.binding(function() { return control.value })
    }

    contentItem: Text {
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        font: control.font
        color: Theme.text
        opacity: control.enabled ? 1.0 : 0.5
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        color: "transparent"
        radius: Theme.radius
        border.width: control.activeFocus ? 2 : 0
        border.color: Theme.focus
    }
}
