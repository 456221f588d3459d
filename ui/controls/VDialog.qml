// A modal dialog centred over its parent: Escape closes it, and the first control that
// takes focus gets it when it opens (set `initialFocus`).
import QtQuick
import QtQuick.Controls.Basic

Dialog {
    id: dialog

    property Item initialFocus: null

    modal: true
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    closePolicy: Popup.CloseOnEscape
    padding: Theme.padding
    onOpened: if (initialFocus) initialFocus.forceActiveFocus()
    background: Rectangle {
        color: Theme.surface
        radius: Theme.radius
        border.color: Theme.border
    }
    header: Text {
        text: dialog.title
        textFormat: Text.PlainText
        padding: Theme.padding
        bottomPadding: 0
        font.pixelSize: Theme.headingSize
        color: Theme.text
    }
}
