// A sender's picture beside the first message of a run: the image the record gives
// (only https, local file or image data URLs reach `source`), else the first letter of
// the name on the person's colour.
import QtQuick
import Veltrix.Chat
import "../controls"

Rectangle {
    id: avatar
    // The sender's name and picture URL as the row has them, and their colour id.
    required property string name
    required property string source
    property int colorId: 0

    readonly property string shownSource: MessageText.imageSource(avatar.source)
    readonly property bool showsImage: pictureShown.active && avatar.pictureReady
    // Whether the picture has loaded; the picture's own status says it.
    property bool pictureReady: false

    implicitWidth: 36
    implicitHeight: 36
    radius: width / 2
    color: Theme.userColor(avatar.colorId)
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Picture of %1").arg(ShownText.line(avatar.name))

    Text {
        objectName: "avatarInitial"
        anchors.centerIn: parent
        visible: !avatar.showsImage
        // The first character as people read it (a surrogate pair stays whole).
        text: {
            const trimmed = avatar.name.trim()
            if (trimmed === "") return "?"
            const first = trimmed.codePointAt(0)
            return String.fromCodePoint(first).toUpperCase()
        }
        textFormat: Text.PlainText
        color: "#ffffff"
        font.pixelSize: Math.round(avatar.height * 0.45)
        font.bold: true
    }
    // The picture is loaded unseen and drawn cut to the disc; a sender without one makes
    // neither the image nor the canvas.
    Loader {
        id: pictureShown
        anchors.fill: parent
        active: avatar.shownSource !== ""
        visible: active
        onActiveChanged: if (!active) avatar.pictureReady = false
        sourceComponent: Item {
            Image {
                id: picture
                visible: false
                source: avatar.shownSource
                sourceSize.width: 72
                sourceSize.height: 72
                asynchronous: true
                onStatusChanged: {
                    avatar.pictureReady = status === Image.Ready
                    if (status === Image.Ready) disc.requestPaint()
                }
            }
            Canvas {
                id: disc
                objectName: "avatarPicture"
                anchors.fill: parent
                visible: avatar.showsImage
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    if (!avatar.showsImage) return
                    ctx.beginPath()
                    ctx.arc(width / 2, height / 2, Math.min(width, height) / 2, 0, 2 * Math.PI)
                    ctx.closePath()
                    ctx.clip()
                    // Cropped to a square from the picture's middle, as a profile picture is.
                    const side = Math.min(picture.implicitWidth, picture.implicitHeight)
                    ctx.drawImage(picture, (picture.implicitWidth - side) / 2, (picture.implicitHeight - side) / 2, side, side,
                                  0, 0, width, height)
                }
            }
        }
    }
}
