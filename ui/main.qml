import QtQuick
import QtQuick.Window

Window {
    id: root
    width: 1024
    height: 720
    visible: true
    title: "Veltrix"

    Rectangle {
        anchors.fill: parent
        color: "#f4f5f7"

        Text {
            anchors.centerIn: parent
            text: "Veltrix"
            font.pixelSize: 28
        }
    }
}
