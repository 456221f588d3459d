// The menu of one chat row: mute or unmute, mark as read, clear the history, the group's
// settings, a channel's edit, moves and deletion for the community's managers, blocking a
// contact, and leaving or closing the chat. What cannot be undone asks first, through the
// section's question (confirmRequested).
import QtQuick
import QtQuick.Controls.Basic
import "../controls"
import Veltrix.Chat

Menu {
    id: menu
    objectName: "chatRowMenu"
    // The chat section (ChatSectionView) whose rows the menu acts on.
    required property var section

    // The chat the menu acts on, and where it stands among its category's channels.
    property string chatId: ""
    property int chatType: ChatType.Unknown
    property bool chatMuted: false
    property string chatName: ""
    property var place: ({ categoryId: "", rank: -1, count: 0 })

    signal groupSettingsRequested(string chatId, string name)
    signal editChannelRequested(string chatId)
    // Asks the question, then runs the action on confirmation.
    signal confirmRequested(string title, string question, string confirmText, var action)

    function openFor(row, id, type, muted, name) {
        chatId = id
        chatType = type
        chatMuted = muted
        chatName = name
        place = section.sectionModule.channelPlace(id)
        popup(row, row.width - width, row.height)
    }


    VMenuItem { objectName: "muteChat_2"; text: qsTr("Mute for 1 hour"); visible: !menu.chatMuted; onTriggered: menu.section.sectionModule.muteChat(menu.chatId, 2) }
    VMenuItem { objectName: "muteChat_3"; text: qsTr("Mute for 8 hours"); visible: !menu.chatMuted; onTriggered: menu.section.sectionModule.muteChat(menu.chatId, 3) }
    VMenuItem { objectName: "muteChat_4"; text: qsTr("Mute for a week"); visible: !menu.chatMuted; onTriggered: menu.section.sectionModule.muteChat(menu.chatId, 4) }
    VMenuItem { objectName: "muteChat_5"; text: qsTr("Mute until I unmute"); visible: !menu.chatMuted; onTriggered: menu.section.sectionModule.muteChat(menu.chatId, 5) }
    VMenuItem {
        objectName: "unmuteChat"
        text: qsTr("Unmute chat")
        visible: menu.chatMuted
        onTriggered: menu.section.sectionModule.unmuteChat(menu.chatId)
    }
    VMenuItem {
        objectName: "markAllMessagesRead"
        text: qsTr("Mark as read")
        onTriggered: menu.section.sectionModule.markAllMessagesRead(menu.chatId)
    }
    VMenuItem {
        objectName: "clearChatHistory"
        destructive: true
        text: qsTr("Clear history")
        onTriggered: menu.section.sectionModule.clearChatHistory(menu.chatId)
    }
    VMenuItem {
        objectName: "groupSettings"
        text: qsTr("Group settings")
        visible: menu.chatType === ChatType.PrivateGroupChat
        onTriggered: menu.groupSettingsRequested(menu.chatId, menu.chatName)
    }
    VMenuItem {
        objectName: "editChannel"
        text: qsTr("Edit channel")
        visible: menu.chatType === ChatType.CommunityChat && menu.section.canManageCommunity
        onTriggered: menu.editChannelRequested(menu.chatId)
    }
    VMenuItem {
        objectName: "moveChannelUp"
        text: qsTr("Move up")
        visible: menu.chatType === ChatType.CommunityChat && menu.section.canManageCommunity
        enabled: menu.place.rank > 0
        onTriggered: menu.section.moveChannel(menu.chatId, -1)
    }
    VMenuItem {
        objectName: "moveChannelDown"
        text: qsTr("Move down")
        visible: menu.chatType === ChatType.CommunityChat && menu.section.canManageCommunity
        enabled: menu.place.rank >= 0 && menu.place.rank < menu.place.count - 1
        onTriggered: menu.section.moveChannel(menu.chatId, 1)
    }
    VMenuItem {
        objectName: "blockContact"
        destructive: true
        text: qsTr("Block user")
        visible: menu.chatType === ChatType.OneToOne
        onTriggered: menu.section.sectionModule.blockContact(menu.chatId)
    }
    VMenuItem {
        objectName: "removeCommunityChat"
        destructive: true
        text: qsTr("Delete channel")
        visible: menu.chatType === ChatType.CommunityChat && menu.section.canManageCommunity
        onTriggered: {
            const chatId = menu.chatId
            menu.confirmRequested(qsTr("Delete channel"),
                                  qsTr("Delete this channel and its messages for every member? This cannot be undone."),
                                  qsTr("Delete"), () => menu.section.sectionModule.removeCommunityChat(chatId))
        }
    }
    VMenuItem {
        objectName: "leaveChat"
        // Closing a one-to-one chat loses nothing; leaving a group does.
        destructive: menu.chatType === ChatType.PrivateGroupChat
        text: menu.chatType === ChatType.PrivateGroupChat ? qsTr("Leave group") : qsTr("Close chat")
        visible: menu.chatType !== ChatType.CommunityChat
        onTriggered: {
            const chatId = menu.chatId
            if (menu.chatType !== ChatType.PrivateGroupChat) menu.section.sectionModule.leaveChat(chatId)
            else menu.confirmRequested(qsTr("Leave group"), qsTr("Leave this group? Its new messages will no longer reach you."),
                                       qsTr("Leave"), () => menu.section.sectionModule.leaveChat(chatId))
        }
    }
}
