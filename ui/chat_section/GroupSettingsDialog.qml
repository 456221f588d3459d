// A group chat's settings: its name and colour, and its members (add, remove, make admin
// by chat key).
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import "../controls"

VDialog {
    id: dialog
    objectName: "groupSettingsDialog"

    required property var sectionModule
    property string chatId: ""

    title: qsTr("Group settings")
    initialFocus: nameField

    function openFor(id, name) {
        chatId = id
        nameField.text = name
        colorField.text = ""
        memberField.text = ""
        open()
    }
    // The typed key as the backend takes it: the short form turns into the public key.
    function memberKey() {
        return ChatKeys.toPublicKey(memberField.text)
    }

    contentItem: Column {
        spacing: Theme.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        Row {
            spacing: Theme.spacing
            VTextField {
                id: nameField
                objectName: "groupRenameField"
                label: qsTr("Group name")
                maximumLength: 24
                KeyNavigation.tab: renameButton
            }
            VButton {
                id: renameButton
                objectName: "renameGroupChat"
                enabled: nameField.text.trim() !== ""
                text: qsTr("Rename")
                KeyNavigation.tab: colorField
                onClicked: dialog.sectionModule.renameGroupChat(dialog.chatId, nameField.text.trim())
            }
        }
        Row {
            spacing: Theme.spacing
            VTextField {
                id: colorField
                objectName: "groupColorField"
                label: qsTr("Colour")
                placeholderText: "#4360df"
                KeyNavigation.tab: detailsButton
            }
            VButton {
                id: detailsButton
                objectName: "updateGroupChatDetails"
                enabled: nameField.text.trim() !== ""
                text: qsTr("Save")
                KeyNavigation.tab: memberField
                // No new picture: an empty path with an empty crop.
                onClicked: dialog.sectionModule.updateGroupChatDetails(
                               dialog.chatId, nameField.text.trim(), colorField.text.trim(),
                               JSON.stringify({ imagePath: "", cropRect: { x: 0, y: 0, width: 0, height: 0 } }))
            }
        }
        VTextField {
            id: memberField
            objectName: "groupMemberField"
            label: qsTr("Member's chat key")
            placeholderText: qsTr("Member's chat key")
            KeyNavigation.tab: addButton
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: addButton
                objectName: "addGroupMembers"
                enabled: dialog.memberKey() !== ""
                text: qsTr("Add")
                implicitWidth: 100
                KeyNavigation.tab: removeButton
                onClicked: dialog.sectionModule.addGroupMembers(dialog.chatId, JSON.stringify([dialog.memberKey()]))
            }
            VButton {
                id: removeButton
                objectName: "removeMemberFromGroupChat"
                enabled: dialog.memberKey() !== ""
                text: qsTr("Remove")
                implicitWidth: 100
                KeyNavigation.tab: adminButton
                onClicked: dialog.sectionModule.removeMemberFromGroupChat("", dialog.chatId, dialog.memberKey())
            }
            VButton {
                id: adminButton
                objectName: "makeAdmin"
                enabled: dialog.memberKey() !== ""
                text: qsTr("Make admin")
                implicitWidth: 120
                KeyNavigation.tab: closeButton
                onClicked: dialog.sectionModule.makeAdmin("", dialog.chatId, dialog.memberKey())
            }
        }
        VButton {
            id: closeButton
            objectName: "closeGroupSettings"
            text: qsTr("Close")
            KeyNavigation.tab: nameField
            onClicked: dialog.close()
        }
    }
}
