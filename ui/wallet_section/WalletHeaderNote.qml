// A short note on the account in the Wallet's header ("Watch-only"), beside its address.
import QtQuick
import "../controls"

Rectangle {
    id: note
    property alias text: label.text

    implicitWidth: label.implicitWidth + 2 * Theme.spacing
    implicitHeight: label.implicitHeight + Theme.spacing
    radius: Theme.radius
    color: Theme.infoFill

    VLabel {
        id: label
        anchors.centerIn: parent
        // Cut only in a header too narrow for the address's shortest form and both notes.
        width: Math.min(implicitWidth, Math.max(0, note.width - 2 * Theme.spacing))
        color: Theme.mutedText
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
    }
}
