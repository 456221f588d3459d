// Starts a one-to-one chat with the person whose chat key is typed: the short form
// people share ("zQ3sh…") or the public key. A text that is no chat key keeps the
// dialog open and says so.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"
import "chat_keys.js" as ChatKeys

VDialog {
    id: dialog
    objectName: "newChatDialog"

    required property var sectionModule

    // A chat was asked for with this public key.
    signal started(string publicKey)

    title: qsTr("Start a chat")
    initialFocus: keyField
    onOpened: {
        keyField.text = ""
        keyError.text = ""
    }

    function start() {
        const typed = keyField.text.trim()
        if (typed === "") return
        if (!ChatKeys.isChatKey(typed)) {
            keyError.text = qsTr("This is not a chat key.")
            keyField.forceActiveFocus()
            return
        }
        const key = ChatKeys.toPublicKey(typed)
        dialog.sectionModule.createOneToOneChat("", key, "")
        dialog.close()
        dialog.started(key)
    }

    contentItem: Column {
        spacing: Theme.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        VTextField {
            id: keyField
            objectName: "chatKeyField"
            label: qsTr("Chat key")
            placeholderText: qsTr("Chat key (zQ3sh…)")
            KeyNavigation.tab: startButton
            onAccepted: dialog.start()
            onTextChanged: keyError.text = ""
        }
        ErrorText {
            id: keyError
            objectName: "chatKeyError"
            width: keyField.width
            text: ""
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: startButton
                objectName: "createOneToOneChat"
                primary: true
                enabled: keyField.text.trim() !== ""
                text: qsTr("Start chat")
                KeyNavigation.tab: cancelButton
                onClicked: dialog.start()
            }
            VButton {
                id: cancelButton
                objectName: "cancelNewChat"
                text: qsTr("Cancel")
                KeyNavigation.tab: keyField
                onClicked: dialog.close()
            }
        }
    }
}
