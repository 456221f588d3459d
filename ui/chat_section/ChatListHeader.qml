// The buttons above a section's chat list: start a chat or a group in the personal
// chats; create a channel or a category for a community's managers; the members,
// permissions and tokens pages and the community's menu in a community; the open contact
// requests.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"

Column {
    id: header
    // The chat section (ChatSectionView) the buttons act on.
    required property var section
    // The community's menu (CommunityMenu), behind the row's More button in a community.
    property Menu communityMenu: null

    signal startChatRequested()
    signal newGroupRequested()
    signal createChannelRequested()
    signal createCategoryRequested()
    signal contactRequestsRequested()

    spacing: Theme.spacing / 2

    // The buttons in one row: those that do not fit the pane wait in the row's More menu,
    // which in a community is the community's own menu.
    OverflowRow {
        objectName: "chatListToolbar"
        width: parent.width
        menu: header.section.isCommunity ? header.communityMenu : null
        moreName: !header.section.isCommunity ? "chatListToolbarMore"
            : header.section.canManageCommunity ? "communityMenuButton" : "communityOptionsButton"
        moreAccessibleName: header.section.isCommunity && !header.section.canManageCommunity
            ? qsTr("More options") : qsTr("More")
        Accessible.name: header.section.isCommunity ? qsTr("Community") : qsTr("Chats")

        OverflowEntry {
            name: "startChatButton"
            shown: !header.section.isCommunity
            text: qsTr("Start chat")
            onTriggered: header.startChatRequested()
        }
        OverflowEntry {
            name: "newGroupButton"
            shown: !header.section.isCommunity
            text: qsTr("New group")
            onTriggered: header.newGroupRequested()
        }
        OverflowEntry {
            name: "createChannelButton"
            shown: header.section.canManageCommunity
            text: qsTr("Channel")
            accessibleName: qsTr("Create a channel")
            onTriggered: header.createChannelRequested()
        }
        OverflowEntry {
            name: "createCategoryButton"
            shown: header.section.canManageCommunity
            text: qsTr("Category")
            accessibleName: qsTr("Create a category")
            onTriggered: header.createCategoryRequested()
        }
        OverflowEntry {
            name: "communityMembersButton"
            shown: header.section.isCommunity
            text: qsTr("Members")
            selected: header.section.communityPage === "members"
            accessibleName: qsTr("Members of the community")
            onTriggered: header.section.showCommunityPage("members")
        }
        OverflowEntry {
            name: "communityPermissionsButton"
            shown: header.section.isCommunity
            text: qsTr("Permissions")
            selected: header.section.communityPage === "permissions"
            accessibleName: qsTr("Token permissions of the community")
            onTriggered: header.section.showCommunityPage("permissions")
        }
        OverflowEntry {
            name: "communityTokensButton"
            shown: header.section.isCommunity && header.section.controlsCommunity
            text: qsTr("Tokens")
            selected: header.section.communityPage === "tokens"
            accessibleName: qsTr("Tokens of the community")
            onTriggered: header.section.showCommunityPage("tokens")
        }
    }

    // The personal chats keep the place of the open contact requests' button, shown or not,
    // so that a request arriving moves no row of the list under the pointer.
    Item {
        objectName: "contactRequestsPlace"
        visible: !header.section.isCommunity
        width: parent.width
        height: requestsButton.implicitHeight
        VButton {
            id: requestsButton
            objectName: "contactRequestsButton"
            visible: !!header.section.contactRequests && header.section.contactRequests.count > 0
            width: parent.width
            text: header.section.contactRequests ? qsTr("Contact requests (%1)").arg(header.section.contactRequests.count) : ""
            onClicked: header.contactRequestsRequested()
        }
    }
}
