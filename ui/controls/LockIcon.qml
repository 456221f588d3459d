// A small padlock drawn from two shapes, so that it shows with any font: the mark of a
// channel the user may not post in or read.
import QtQuick

Item {
    id: icon

    property color color: Theme.mutedText

    implicitWidth: 12
    implicitHeight: 14

    // The shackle: a rounded outline whose lower half the body covers.
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 0
        width: icon.width * 0.66
        height: icon.height * 0.7
        radius: width / 2
        color: "transparent"
        border.width: Math.max(1.5, icon.width / 8)
        border.color: icon.color
    }
    // The body.
    Rectangle {
        anchors.bottom: parent.bottom
        width: icon.width
        height: icon.height * 0.55
        radius: 2
        color: icon.color
    }
}
