// A modal dialog centred over its parent: Escape closes it, and the first control that
// takes focus gets it when it opens (set `initialFocus`). Its title may hold a name of
// any length (a community's, a contact's): it widens the dialog no further than
// `titleRoom` and is cut short there, so the dialog stays as wide as its content.
import QtQuick
import QtQuick.Controls.Basic

Dialog {
    id: dialog

    property Item initialFocus: null
    // The widest the title makes the dialog: a field and its label, and never more than
    // the window beside it leaves.
    property real titleRoom: Math.min(Theme.fieldWidth + 80 + leftPadding + rightPadding,
                                      parent ? parent.width - 2 * Theme.padding : Infinity)

    modal: true
    // Centred by the popup's own anchors: a place computed from the dialog's width could loop
    // with the width while the window and a width that follows it change together.
    anchors.centerIn: parent
    closePolicy: Popup.CloseOnEscape
    padding: Theme.padding
    onOpened: if (initialFocus) initialFocus.forceActiveFocus()
    background: Rectangle {
        color: Theme.surface
        radius: Theme.radius
        border.color: Theme.border
    }
    header: Item {
        implicitWidth: Math.min(titleText.implicitWidth, dialog.titleRoom)
        implicitHeight: titleText.implicitHeight
        Text {
            id: titleText
            objectName: dialog.objectName ? dialog.objectName + "Title" : ""
            width: parent.width
            text: dialog.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            padding: Theme.padding
            bottomPadding: 0
            font.pixelSize: Theme.headingSize
            color: Theme.text
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }
}
