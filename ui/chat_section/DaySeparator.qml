// The line that opens a day in the message list: "Today", "Yesterday", the weekday or
// the date, between two rules.
import QtQuick
import "../controls"

Item {
    id: separator
    required property string label

    implicitHeight: dayText.implicitHeight + Theme.spacing
    Accessible.role: Accessible.Heading
    Accessible.name: separator.label

    Rectangle {
        anchors.left: parent.left
        anchors.right: dayPill.left
        anchors.leftMargin: Theme.padding
        anchors.rightMargin: Theme.spacing / 2
        anchors.verticalCenter: parent.verticalCenter
        height: 1
        color: Theme.border
    }
    Rectangle {
        id: dayPill
        anchors.centerIn: parent
        width: dayText.implicitWidth + Theme.spacing
        height: dayText.implicitHeight + 4
        radius: height / 2
        color: Theme.surface
        border.color: Theme.border
        VLabel {
            id: dayText
            objectName: "daySeparatorText"
            anchors.centerIn: parent
            text: separator.label
            wrapMode: Text.NoWrap
            color: Theme.mutedText
            font.pixelSize: Theme.smallSize
            font.bold: true
        }
    }
    Rectangle {
        anchors.left: dayPill.right
        anchors.right: parent.right
        anchors.leftMargin: Theme.spacing / 2
        anchors.rightMargin: Theme.padding
        anchors.verticalCenter: parent.verticalCenter
        height: 1
        color: Theme.border
    }
}
