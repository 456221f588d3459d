// A one-line text input; `secret` hides what is typed.
import QtQuick
import QtQuick.Controls.Basic

TextField {
    id: control

    property bool secret: false
    property string label: ""

    implicitWidth: Theme.fieldWidth
    font.pixelSize: Theme.bodySize
    color: Theme.text
    placeholderTextColor: Theme.mutedText
    echoMode: secret ? TextInput.Password : TextInput.Normal
    inputMethodHints: secret ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText : Qt.ImhNone
    selectByMouse: true
    Accessible.name: label !== "" ? label : placeholderText
    background: Rectangle {
        radius: Theme.radius
        color: Theme.surface
        border.width: control.activeFocus ? 2 : 1
        border.color: control.activeFocus ? Theme.focus : Theme.border
    }
}
