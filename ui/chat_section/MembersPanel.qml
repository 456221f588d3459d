// The members of the open chat or community: each with their online state and role.
// A group chat's admin also adds members by chat key and removes them; the edit goes to
// the chat service as the whole wanted member list, and the rows follow its answer.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"

FocusScope {
    id: panel
    objectName: "membersPanel"

    // The users module's view: `model` (the member list) and groupMembersUpdateRequested.
    required property var usersModule
    // Whether the user may change the members (an admin of a private group chat).
    property bool canEditMembers: false
    // Whether each row offers its member's messages to be shown or deleted (a
    // community's managers on its members page).
    property bool canModerateMessages: false

    signal showMessagesRequested(string pubKey, string name)
    signal deleteMessagesRequested(string pubKey, string name)

    readonly property var members: usersModule ? usersModule.model : null

    implicitWidth: 300
    implicitHeight: 480
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Members")

    // The keys of every listed member, in row order.
    function memberKeys() {
        return ModelRows.values(members, "pubKey")
    }

    function addMember(key) {
        const wanted = ChatKeys.toPublicKey(key)
        if (wanted === "")
            return
        const keys = memberKeys()
        if (keys.indexOf(wanted) < 0)
            keys.push(wanted)
        usersModule.groupMembersUpdateRequested(keys.join(","))
        addField.text = ""
    }

    function removeMember(key) {
        usersModule.groupMembersUpdateRequested(memberKeys().filter(k => k !== key).join(","))
    }

    function roleText(role) {
        switch (role) {
        case MemberRole.Owner: return qsTr("Owner")
        case MemberRole.ManageUsers: return qsTr("Manages members")
        case MemberRole.ModerateContent: return qsTr("Moderator")
        case MemberRole.Admin: return qsTr("Admin")
        case MemberRole.TokenMaster: return qsTr("Token master")
        default: return ""
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.surface
        border.color: Theme.border
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacing
        spacing: Theme.spacing

        VLabel {
            objectName: "membersTitle"
            text: qsTr("Members (%1)").arg(panel.members ? panel.members.count : 0)
            font.pixelSize: Theme.headingSize
            Layout.fillWidth: true
        }

        RowLayout {
            visible: panel.canEditMembers
            spacing: Theme.spacing / 2
            Layout.fillWidth: true

            VTextField {
                id: addField
                objectName: "addMemberInput"
                placeholderText: qsTr("Chat key")
                label: qsTr("Chat key of the member to add")
                implicitWidth: 120
                Layout.fillWidth: true
                activeFocusOnTab: panel.canEditMembers
                focus: panel.canEditMembers
                onAccepted: panel.addMember(text)
            }
            VButton {
                objectName: "addMemberButton"
                text: qsTr("Add")
                implicitWidth: 72
                primary: true
                enabled: addField.text.trim() !== ""
                activeFocusOnTab: panel.canEditMembers
                onClicked: panel.addMember(addField.text)
            }
        }

        ListView {
            id: list
            objectName: "membersList"
            model: panel.members
            clip: true
            spacing: 2
            activeFocusOnTab: true
            keyNavigationEnabled: true
            Layout.fillWidth: true
            Layout.fillHeight: true
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Member list")

            delegate: ItemDelegate {
                id: row

                required property int index
                required property string pubKey
                required property string preferredDisplayName
                required property int onlineStatus
                required property int memberRole
                required property bool isCurrentUser

                readonly property string shownRole: panel.roleText(memberRole)
                // A member names themselves: their control and formatting characters show as marks.
                readonly property string shownName: ShownText.line(preferredDisplayName)
                readonly property bool online: onlineStatus === OnlineStatus.Online

                objectName: "member_" + index
                width: ListView.view.width
                highlighted: ListView.isCurrentItem
                focusPolicy: Qt.NoFocus
                ToolTip.visible: hovered && memberName.truncated
                ToolTip.delay: 500
                ToolTip.text: memberName.text
                Accessible.role: Accessible.ListItem
                Accessible.name: shownName + (online ? qsTr(", online") : qsTr(", offline"))
                                 + (shownRole !== "" ? ", " + shownRole : "")

                contentItem: RowLayout {
                    spacing: Theme.spacing / 2

                    Rectangle {
                        objectName: "memberOnline_" + row.index
                        implicitWidth: 10
                        implicitHeight: 10
                        radius: 5
                        color: row.online ? Theme.success : Theme.border
                        Accessible.ignored: true
                    }
                    Text {
                        id: memberName
                        objectName: "memberName_" + row.index
                        // Other people's names: plain text only, cut at the end where the
                        // row is narrow (the row's accessible name and tool tip hold it whole).
                        property bool elideOk: true
                        text: row.shownName + (row.isCurrentUser ? qsTr(" (you)") : "")
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.text
                        font.pixelSize: Theme.bodySize
                        Layout.fillWidth: true
                    }
                    Text {
                        objectName: "memberRole_" + row.index
                        visible: row.shownRole !== ""
                        text: row.shownRole
                        textFormat: Text.PlainText
                        color: Theme.mutedText
                        font.pixelSize: Theme.smallSize
                    }
                    VButton {
                        objectName: "showMemberMessages_" + row.index
                        visible: panel.canModerateMessages
                        text: qsTr("Messages")
                        Accessible.name: qsTr("Show the messages of %1").arg(row.shownName)
                        implicitWidth: 92
                        onClicked: panel.showMessagesRequested(row.pubKey, row.preferredDisplayName)
                    }
                    VButton {
                        objectName: "deleteMemberMessages_" + row.index
                        visible: panel.canModerateMessages
                        text: qsTr("Delete…")
                        Accessible.name: qsTr("Delete the messages of %1").arg(row.shownName)
                        implicitWidth: 92
                        destructive: true
                        onClicked: panel.deleteMessagesRequested(row.pubKey, row.preferredDisplayName)
                    }
                    VButton {
                        objectName: "removeMember_" + row.index
                        visible: panel.canEditMembers && !row.isCurrentUser
                        text: qsTr("Remove")
                        Accessible.name: qsTr("Remove %1").arg(row.shownName)
                        implicitWidth: 80
                        destructive: true
                        onClicked: panel.removeMember(row.pubKey)
                    }
                }
            }

            // Delete removes the current member, never the user.
            Keys.onDeletePressed: {
                if (!panel.canEditMembers || currentIndex < 0 || !panel.members)
                    return
                if (ModelRows.values(panel.members, "isCurrentUser")[currentIndex])
                    return
                panel.removeMember(ModelRows.values(panel.members, "pubKey")[currentIndex])
            }
        }
    }
}
