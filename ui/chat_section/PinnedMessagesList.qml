// The pinned messages of the open chat, set off from the messages below: each one's
// sender and text on a line (a click goes to the message in the list, paging back when
// needed) with a way to unpin it. Their texts are other people's: shown as plain text.
pragma ComponentBehavior: Bound
import QtQuick
import Veltrix.Chat
import "../controls"

Item {
    id: pinned
    // The chat content module's view whose pinned messages this lists.
    required property var chatContentModule
    // Whether the list shows; it takes no room while it does not.
    property bool shown: false
    // The chat's pinned messages. The list takes them only while it shows: handing a
    // hidden list the rows of each chat opened would rebuild it on every switch.
    readonly property var pinnedModel: chatContentModule ? chatContentModule.pinnedMessagesModel : null
    readonly property int count: pinnedModel ? pinnedModel.count : 0

    height: shown ? Math.min(pinnedList.contentHeight, 200) : 0
    visible: shown

    Rectangle {
        anchors.fill: parent
        color: Theme.background
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.border
        }
    }
    ListView {
        id: pinnedList
        objectName: "pinnedList"
        anchors.fill: parent
        clip: true
        model: pinned.shown ? pinned.pinnedModel : null
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Pinned messages")
        delegate: Row {
            id: pinnedRow
            required property var model
            readonly property string messageId: pinnedRow.model.id
            required property string senderDisplayName
            required property string unparsedText
            x: Theme.padding
            spacing: Theme.spacing
            VLabel {
                objectName: "pinnedText_" + pinnedRow.messageId
                anchors.verticalCenter: parent.verticalCenter
                text: (pinnedRow.senderDisplayName !== "" ? ShownText.line(pinnedRow.senderDisplayName) + ": " : "") + ShownText.lines(pinnedRow.unparsedText)
                width: pinnedList.width - unpin.width - 3 * Theme.padding
                elide: Text.ElideRight
                maximumLineCount: 1
                MouseArea {
                    anchors.fill: parent
                    onClicked: pinned.chatContentModule.messagesModule.jumpToMessage(pinnedRow.messageId)
                }
            }
            VButton {
                id: unpin
                objectName: "unpin_" + pinnedRow.messageId
                text: qsTr("Unpin")
                onClicked: pinned.chatContentModule.unpinMessage(pinnedRow.messageId)
            }
        }
    }
}
