// Starts a one-to-one chat with the person whose chat key is typed.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"

VDialog {
    id: dialog
    objectName: "newChatDialog"

    required property var sectionModule

    title: qsTr("Start a chat")
    initialFocus: keyField
    onOpened: keyField.text = ""

    function start() {
        var key = keyField.text.trim()
        if (key === "") return
        dialog.sectionModule.createOneToOneChat("", key, "")
        dialog.close()
    }

    contentItem: Column {
        spacing: Theme.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        VTextField {
            id: keyField
            objectName: "chatKeyField"
            label: qsTr("Chat key")
            placeholderText: qsTr("Chat key (0x…)")
            KeyNavigation.tab: startButton
            onAccepted: dialog.start()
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
