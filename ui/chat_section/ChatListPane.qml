// The list side of a chat section: in a community its card, then the buttons above the
// list and the list of the section's shown rows. The personal chats stand newest
// activity first; a community's rows keep their places. Up and Down step through the
// rows, Enter, Space or the Menu key act on the current one, and Ctrl+Shift+Up and Down
// move the current channel within its category.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"
import Veltrix.Chat

Rectangle {
    id: pane
    // The chat section (ChatSectionView) whose rows this lists.
    required property var section
    // The list, which the section gives the keyboard back to.
    readonly property alias list: chatList
    // The community's menu, behind the More button of the header's row.
    property Menu communityMenu: null

    // The header's buttons, for the section's dialogs and menus.
    signal startChatRequested()
    signal newGroupRequested()
    signal createChannelRequested()
    signal createCategoryRequested()
    signal contactRequestsRequested()

    objectName: "chatListPane"
    color: Theme.background
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Chats")

    CommunityCard {
        id: communityCard
        visible: pane.section.isCommunity
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.padding
        height: visible ? implicitHeight : 0
        community: pane.section.community
    }

    ChatListHeader {
        id: listHeader
        anchors.top: communityCard.bottom
        anchors.topMargin: pane.section.isCommunity ? Theme.spacing : 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.padding
        section: pane.section
        communityMenu: pane.communityMenu
        onStartChatRequested: pane.startChatRequested()
        onNewGroupRequested: pane.newGroupRequested()
        onCreateChannelRequested: pane.createChannelRequested()
        onCreateCategoryRequested: pane.createCategoryRequested()
        onContactRequestsRequested: pane.contactRequestsRequested()
    }

    ListView {
        id: chatList
        objectName: "chatList"
        anchors.top: listHeader.bottom
        anchors.topMargin: Theme.spacing
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        clip: true
        focus: true
        keyNavigationEnabled: false
        activeFocusOnTab: true
        model: ActivityOrderModel {
            sourceModel: pane.section.shownChats
            roleName: "lastMessageTimestamp"
            ordered: !pane.section.isCommunity
        }
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Chats")

        function moveCurrent(event, direction) {
            const moving = (event.modifiers & Qt.ControlModifier) && (event.modifiers & Qt.ShiftModifier)
            if (!moving) {
                const row = currentIndex + direction
                if (row < 0 || row >= count) return
                currentIndex = row
                positionViewAtIndex(row, ListView.Contain)
                return
            }
            // currentItem is typed Item: the row's own properties are unknown to the linter.
            // qmllint disable type
            if (currentItem && !currentItem.isCategory) pane.section.moveChannel(currentItem.itemId, direction)
            // qmllint enable type
        }
        Keys.onUpPressed: (event) => moveCurrent(event, -1)
        Keys.onDownPressed: (event) => moveCurrent(event, 1)
        // qmllint disable type
        Keys.onReturnPressed: if (currentItem) currentItem.activate()
        Keys.onEnterPressed: if (currentItem) currentItem.activate()
        Keys.onSpacePressed: if (currentItem) currentItem.activate()
        Keys.onMenuPressed: if (currentItem) currentItem.openMenu()
        // qmllint enable type

        Text {
            objectName: "noChatsText"
            visible: chatList.count === 0
            anchors.centerIn: parent
            text: pane.section.isCommunity ? qsTr("No channels yet") : qsTr("No chats yet")
            textFormat: Text.PlainText
            color: Theme.mutedText
            font.pixelSize: Theme.bodySize
        }

        delegate: ChatRow {
            section: pane.section
        }
    }
}
