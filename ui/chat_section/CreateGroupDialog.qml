// Makes a group chat: its name and the chat keys of its first members, one per line,
// each in the short form people share or as the public key. Tab and Shift+Tab leave the
// members field as they leave any other.
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import "../controls"

VDialog {
    id: dialog
    objectName: "createGroupDialog"

    required property var sectionModule

    title: qsTr("New group chat")
    initialFocus: nameField
    onOpened: { nameField.text = ""; membersField.text = "" }

    function keys() {
        return membersField.text.split(/[\s,]+/).filter(function(k) { return k !== "" })
            .map(function(k) { return ChatKeys.toPublicKey(k) })
    }
    function create() {
        if (nameField.text.trim() === "") return
        dialog.sectionModule.createGroupChat("", nameField.text.trim(), JSON.stringify(keys()))
        dialog.close()
    }

    contentItem: Column {
        spacing: Theme.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        VTextField {
            id: nameField
            objectName: "groupNameField"
            label: qsTr("Group name")
            placeholderText: qsTr("Group name")
            maximumLength: 24
            KeyNavigation.tab: membersField
        }
        TextArea {
            id: membersField
            objectName: "groupMembersField"
            width: Theme.fieldWidth
            height: 96
            placeholderText: qsTr("Chat keys of the members, one per line")
            font.pixelSize: Theme.smallSize
            wrapMode: TextEdit.WrapAnywhere
            Accessible.name: qsTr("Members")
            // A text area takes Tab as text of its own; here it moves on.
            Keys.onTabPressed: createButton.forceActiveFocus(Qt.TabFocusReason)
            Keys.onBacktabPressed: nameField.forceActiveFocus(Qt.BacktabFocusReason)
            background: Rectangle {
                radius: Theme.radius
                color: Theme.surface
                border.width: membersField.activeFocus ? 2 : 1
                border.color: membersField.activeFocus ? Theme.focus : Theme.border
            }
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: createButton
                objectName: "createGroupChat"
                primary: true
                enabled: nameField.text.trim() !== ""
                text: qsTr("Create group")
                KeyNavigation.tab: cancelButton
                onClicked: dialog.create()
            }
            VButton {
                id: cancelButton
                objectName: "cancelCreateGroup"
                text: qsTr("Cancel")
                KeyNavigation.tab: nameField
                onClicked: dialog.close()
            }
        }
    }
}
