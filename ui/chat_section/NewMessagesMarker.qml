// The line above the first message the user has not seen: "New messages".
import QtQuick
import "../controls"

Item {
    objectName: "newMessagesMarker"
    implicitHeight: markerLabel.implicitHeight + Theme.spacing

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 1
        color: Theme.danger
    }
    VLabel {
        id: markerLabel
        anchors.centerIn: parent
        text: qsTr("New messages")
        color: Theme.danger
        font.pixelSize: Theme.smallSize
    }
}
