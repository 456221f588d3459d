// The community's members, their names with control and formatting characters as visible
// marks (ShownText); a member picked by chat key can be removed, banned or unbanned.
import QtQuick
import QtQuick.Controls.Basic
import Veltrix.Chat
import "../controls"

VDialog {
    id: dialog
    objectName: "membersDialog"

    required property var sectionModule
    readonly property var members: opened && dialog.sectionModule ? dialog.sectionModule.membersModel : null

    title: qsTr("Members")
    initialFocus: keyField

    function key() { return keyField.text.trim() }

    contentItem: Column {
        spacing: Theme.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        ListView {
            objectName: "membersList"
            width: Theme.fieldWidth
            height: 160
            clip: true
            model: dialog.members
            Accessible.role: Accessible.List
            Accessible.name: dialog.title
            delegate: ItemDelegate {
                required property string pubKey
                required property string preferredDisplayName
                width: ListView.view ? ListView.view.width : 0
                text: ShownText.line(preferredDisplayName)
                Accessible.name: text
                onClicked: keyField.text = pubKey
            }
        }
        VTextField { id: keyField; objectName: "memberKeyField"; label: qsTr("Member's chat key"); placeholderText: label; KeyNavigation.tab: removeButton }
        CheckBox { id: deleteMessages; objectName: "deleteAllMessages"; text: qsTr("Also delete their messages") }
        Row {
            spacing: Theme.spacing
            VButton { id: removeButton; objectName: "removeUserFromCommunity"; implicitWidth: 100; enabled: dialog.key() !== ""; text: qsTr("Remove"); KeyNavigation.tab: banButton; onClicked: dialog.sectionModule.removeUserFromCommunity(dialog.key()) }
            VButton { id: banButton; objectName: "banUserFromCommunity"; implicitWidth: 100; destructive: true; enabled: dialog.key() !== ""; text: qsTr("Ban"); KeyNavigation.tab: unbanButton; onClicked: dialog.sectionModule.banUserFromCommunity(dialog.key(), deleteMessages.checked) }
            VButton { id: unbanButton; objectName: "unbanUserFromCommunity"; implicitWidth: 100; enabled: dialog.key() !== ""; text: qsTr("Unban"); KeyNavigation.tab: closeButton; onClicked: dialog.sectionModule.unbanUserFromCommunity(dialog.key()) }
        }
        VButton { id: closeButton; objectName: "closeMembers"; text: qsTr("Close"); KeyNavigation.tab: keyField; onClicked: dialog.close() }
    }
}
