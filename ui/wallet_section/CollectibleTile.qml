// One collectible in the collectibles grid: its picture (or a placeholder with the
// name's first letter when there is no picture it may load), its name and its
// collection. Names come from others and are shown as plain text, their control and
// formatting characters as visible marks.
import QtQuick
import Veltrix.Chat
import QtQuick.Layouts
import "../controls"

Rectangle {
    id: tile

    property string uid: ""
    property string name: ""
    property string collectionName: ""
    property string imageUrl: ""
    property string backgroundColor: ""
    // Drawn with the focus colour when the keyboard is on it.
    property bool highlighted: false
    signal activated()

    // Only pictures the program may show: https from the web, or local files.
    function safeImage(url) {
        return /^(https:\/\/[^\s\/@]+|file:\/\/)/i.test(url) ? url : ""
    }
    // The backend's colour for the picture's frame, taken only in "#" and hex form.
    function safeColor(value) {
        return /^#([0-9a-f]{3}|[0-9a-f]{6}|[0-9a-f]{8})$/i.test(value) ? value : Theme.infoFill
    }

    radius: Theme.radius
    color: Theme.surface
    border.color: highlighted ? Theme.focus : Theme.border
    border.width: highlighted ? 2 : 1
    Accessible.role: Accessible.Button
    Accessible.name: ShownText.line(collectionName !== "" ? name + ", " + collectionName : name)
    Accessible.onPressAction: tile.activated()

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: tile.activated()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacing / 2
        spacing: Theme.spacing / 2

        Rectangle {
            objectName: "collectibleImageFrame_" + tile.uid
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: Theme.radius
            color: tile.safeColor(tile.backgroundColor)
            clip: true
            Image {
                id: picture
                objectName: "collectibleImage_" + tile.uid
                anchors.fill: parent
                source: tile.safeImage(tile.imageUrl)
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                sourceSize.width: 256
                sourceSize.height: 256
                visible: status === Image.Ready
            }
            Text {
                objectName: "collectiblePlaceholder_" + tile.uid
                anchors.centerIn: parent
                visible: !picture.visible
                text: tile.name.substring(0, 1)
                textFormat: Text.PlainText
                color: Theme.mutedText
                font.pixelSize: 2 * Theme.headingSize
                font.bold: true
            }
        }
        VLabel {
            objectName: "collectibleName_" + tile.uid
            Layout.fillWidth: true
            text: ShownText.line(tile.name)
            font.bold: true
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
        }
        VLabel {
            objectName: "collectibleCollection_" + tile.uid
            Layout.fillWidth: true
            text: ShownText.line(tile.collectionName)
            color: Theme.mutedText
            font.pixelSize: Theme.smallSize
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
        }
    }
}
