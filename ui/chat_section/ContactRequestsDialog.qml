// The contact requests waiting for an answer, each with its sender's name, short key and
// the text the request came with: accept or decline each, or all at once. The sender's
// name shows its control and formatting characters as visible marks (ShownText).
// Tab goes through each row's buttons, then the dialog's own, and round again.
import QtQuick
import QtQuick.Controls.Basic
import Veltrix.Chat
import "../controls"

VDialog {
    id: dialog
    objectName: "contactRequestsDialog"

    required property var sectionModule
    readonly property var requests: dialog.sectionModule ? dialog.sectionModule.getContactRequestsModel() : null

    title: qsTr("Contact requests")
    initialFocus: acceptAllButton

    contentItem: Column {
        spacing: Theme.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        ListView {
            id: requestList
            objectName: "contactRequestList"
            // As wide as the buttons below, so that the rows' buttons line up with theirs.
            width: Math.max(420, dialogButtons.implicitWidth)
            height: Math.min(240, Math.max(48, contentHeight))
            clip: true
            model: dialog.requests
            Accessible.role: Accessible.List
            Accessible.name: dialog.title
            delegate: Item {
                id: request
                required property string pubKey
                required property string compressedPubKey
                required property string preferredDisplayName
                required property string icon
                required property string contactRequestText
                // The sender's key as people read it: its start and end.
                readonly property string shortKey: {
                    const key = compressedPubKey !== "" ? compressedPubKey : pubKey
                    return key.length > 14 ? key.slice(0, 8) + "\u2026" + key.slice(-4) : key
                }
                objectName: "contactRequest_" + pubKey
                width: ListView.view ? ListView.view.width : 0
                height: Math.max(56, requestTexts.implicitHeight + Theme.spacing)
                Avatar {
                    id: requestAvatar
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    size: 36
                    name: request.preferredDisplayName
                    image: request.icon
                }
                Column {
                    id: requestTexts
                    anchors.left: requestAvatar.right
                    anchors.leftMargin: Theme.spacing
                    anchors.right: actions.left
                    anchors.rightMargin: Theme.spacing / 2
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        objectName: "contactRequestName_" + request.pubKey
                        width: parent.width
                        text: ShownText.line(request.preferredDisplayName)
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: Theme.bodySize
                        color: Theme.text
                    }
                    Text {
                        objectName: "contactRequestKey_" + request.pubKey
                        width: parent.width
                        text: request.shortKey
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font.pixelSize: Theme.smallSize
                        font.family: "monospace"
                        color: Theme.mutedText
                    }
                    // The sender's own words: plain text, at most three lines.
                    Text {
                        objectName: "contactRequestText_" + request.pubKey
                        visible: text !== ""
                        width: parent.width
                        text: ShownText.lines(request.contactRequestText)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        font.pixelSize: Theme.bodySize
                        color: Theme.text
                    }
                }
                Row {
                    id: actions
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.spacing / 2
                    VButton { objectName: "acceptContactRequest_" + request.pubKey; implicitWidth: 90; primary: true; text: qsTr("Accept"); onClicked: dialog.sectionModule.acceptContactRequest(request.pubKey, "") }
                    VButton { objectName: "dismissContactRequest_" + request.pubKey; implicitWidth: 90; text: qsTr("Decline"); onClicked: dialog.sectionModule.dismissContactRequest(request.pubKey, "") }
                }
            }
        }
        Text {
            visible: requestList.count === 0
            text: qsTr("No pending requests")
            textFormat: Text.PlainText
            color: Theme.mutedText
            font.pixelSize: Theme.bodySize
        }
        Row {
            id: dialogButtons
            spacing: Theme.spacing
            VButton { id: acceptAllButton; objectName: "acceptAllContactRequests"; primary: true; enabled: requestList.count > 0; text: qsTr("Accept all"); onClicked: dialog.sectionModule.acceptAllContactRequests() }
            VButton { objectName: "dismissAllContactRequests"; enabled: requestList.count > 0; text: qsTr("Decline all"); onClicked: dialog.sectionModule.dismissAllContactRequests() }
            VButton { objectName: "closeContactRequests"; text: qsTr("Close"); onClicked: dialog.close() }
        }
    }
}
