// A recovery phrase as the user types it: 12, 18 or 24 words, never predicted or
// kept by the input method. `phrase` is the typed words, single-spaced, in lower case.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"

TextArea {
    id: field

    readonly property string phrase: text.trim().split(/\s+/).join(" ").toLowerCase()

    height: 90
    wrapMode: TextEdit.Wrap
    font.pixelSize: Theme.bodySize
    color: Theme.text
    placeholderText: qsTr("Recovery phrase: 12, 18 or 24 words")
    placeholderTextColor: Theme.mutedText
    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
    Accessible.name: qsTr("Recovery phrase")
    KeyNavigation.priority: KeyNavigation.BeforeItem
    background: Rectangle {
        radius: Theme.radius
        color: Theme.surface
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Theme.focus : Theme.border
    }
}
