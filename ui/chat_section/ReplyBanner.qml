// Above the composer: the message being replied to (its author and text) or the word that
// a message is being edited, with the button that gives either up.
import QtQuick
import Veltrix.Chat
import "../controls"

Rectangle {
    id: banner
    property bool replying: false
    property bool editing: false
    // The replied message's author and text: other people's text, shown plain.
    property string author: ""
    property string text: ""

    signal cancelRequested()

    objectName: "replyBanner"
    visible: banner.replying || banner.editing
    height: visible ? replyRow.implicitHeight + Theme.spacing : 0
    radius: Theme.radius
    color: Theme.background
    Accessible.role: Accessible.Pane
    Accessible.name: banner.editing ? qsTr("Editing message") : qsTr("Replying to %1").arg(ShownText.line(banner.author))

    Row {
        id: replyRow
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacing / 2
        spacing: Theme.spacing
        VLabel {
            objectName: "replyBannerText"
            width: banner.width - cancelReply.width - 3 * Theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            text: banner.editing ? qsTr("Editing message")
                               : qsTr("Replying to %1").arg(ShownText.line(banner.author)) + (banner.text !== "" ? ": " + ShownText.lines(banner.text) : "")
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            color: Theme.mutedText
            font.pixelSize: Theme.smallSize
        }
        VButton {
            id: cancelReply
            objectName: "cancelReplyButton"
            text: qsTr("Cancel")
            implicitWidth: 80
            onClicked: banner.cancelRequested()
        }
    }
}
