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
        color: Theme.mutedText
        wrapMode: Text.NoWrap
    }
}
