// A round picture for a person, chat or community: its image where there is one, else
// the first letter of its name on its colour. Names are other people's texts: the letter
// is drawn as plain text.
import QtQuick

Rectangle {
    id: avatar

    property string name: ""
    property string image: ""
    // The colour behind the letter; the accent when none is given.
    property color tint: Theme.accent
    property int size: 36

    implicitWidth: size
    implicitHeight: size
    radius: size / 2
    color: picture.status === Image.Ready ? "transparent" : tint
    clip: true
    Accessible.ignored: true

    Text {
        anchors.centerIn: parent
        visible: picture.status !== Image.Ready
        text: avatar.name.length > 0 ? String.fromCodePoint(avatar.name.codePointAt(0)).toUpperCase() : "?"
        textFormat: Text.PlainText
        color: "#ffffff"
        font.pixelSize: Math.round(avatar.size * 0.45)
        font.bold: true
    }
    Image {
        id: picture
        anchors.fill: parent
        visible: status === Image.Ready
        source: avatar.image
        sourceSize.width: avatar.size * 2
        sourceSize.height: avatar.size * 2
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
}
