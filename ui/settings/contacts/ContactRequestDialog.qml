// A contact request to a chat key, with a message. Opened from a person's menu it starts
// with their key (`presetKey`).
import QtQuick
import Veltrix.Chat
import QtQuick.Templates as T
import "../../controls"

VDialog {
    id: requestDialog
    objectName: "contactRequestDialog"

    // The contacts module.
    required property var contacts
    property string presetKey: ""
    // The request went out; closed with `fromMenu` true when it was opened from a menu.
    signal requestSent()
    signal closedFrom(bool fromMenu)

    function send() {
        const key = requestKey.text.trim()
        if (key === "" || !ChatKeys.isChatKey(key)) {
            requestError.text = qsTr("This is not a chat key.")
            requestKey.forceActiveFocus()
            return
        }
        requestSent()
        contacts.sendContactRequest(ChatKeys.toPublicKey(key), requestMessage.text)
        requestDialog.close()
    }

    parent: T.Overlay.overlay
    title: qsTr("Send a contact request")
    initialFocus: requestKey
    onOpened: {
        requestKey.text = presetKey
        requestMessage.text = ""
        requestError.text = ""
    }
    onClosed: {
        closedFrom(presetKey !== "")
        presetKey = ""
    }
    contentItem: Column {
        spacing: Theme.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: requestDialog.title
        VTextField {
            id: requestKey
            objectName: "contactRequestKeyField"
            placeholderText: qsTr("Chat key")
            KeyNavigation.tab: requestMessage
            onAccepted: requestMessage.forceActiveFocus()
        }
        VTextField {
            id: requestMessage
            objectName: "contactRequestMessageField"
            placeholderText: qsTr("Message (optional)")
            maximumLength: 280
            KeyNavigation.tab: requestSend
            onAccepted: requestDialog.send()
        }
        ErrorText {
            id: requestError
            objectName: "contactRequestError"
            width: requestKey.width
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: requestSend
                objectName: "contactRequestSend"
                primary: true
                text: qsTr("Send")
                KeyNavigation.tab: requestCancel
                onClicked: requestDialog.send()
            }
            VButton {
                id: requestCancel
                text: qsTr("Cancel")
                KeyNavigation.tab: requestKey
                onClicked: requestDialog.close()
            }
        }
    }
}
