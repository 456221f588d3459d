// The line under a message that has something to say about it: that it was edited, and
// for an own message that never left, that it was not sent, with a way to send it again
// and the error of the last try.
import QtQuick
import "../controls"

Row {
    id: line
    // The row (MessageDelegate) of the message, and the message list (MessagesView).
    required property var row
    required property var view
    // Whether the message offers to be sent again.
    required property bool showsResend

    spacing: Theme.spacing / 2
    VLabel {
        objectName: "editedMark_" + line.row.messageId
        visible: line.row.isEdited && !line.row.deleted
        text: qsTr("(edited)")
        color: Theme.mutedText
        font.pixelSize: Theme.smallSize
    }
    Row {
        visible: line.showsResend
        spacing: Theme.spacing / 2
        VLabel {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Not sent")
            color: Theme.danger
            font.pixelSize: Theme.smallSize
            wrapMode: Text.NoWrap
        }
        VButton {
            objectName: "resendButton_" + line.row.messageId
            text: qsTr("Resend")
            compact: true
            implicitHeight: 28
            // A list kept out of sight takes no Tab.
            focusPolicy: line.view.shown ? Qt.StrongFocus : Qt.NoFocus
            onClicked: line.view.messagesModule.resendMessage(line.row.messageId)
        }
    }
    VLabel {
        objectName: "resendError_" + line.row.messageId
        visible: line.row.resendError !== ""
        text: line.row.resendError
        color: Theme.danger
        font.pixelSize: Theme.smallSize
    }
}
