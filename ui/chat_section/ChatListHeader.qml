// The buttons above a section's chat list: start a chat or a group in the personal
// chats; create a channel or a category and the community's menu for its managers; the
// members and permissions pages in a community; the open contact requests.
import QtQuick
import "../controls"

Column {
    id: header
    // The chat section (ChatSectionView) the buttons act on.
    required property var section

    signal startChatRequested()
    signal newGroupRequested()
    signal createChannelRequested()
    signal createCategoryRequested()
    signal communityMenuRequested(Item button)
    signal contactRequestsRequested()

    spacing: Theme.spacing / 2

    // The buttons wrap onto another line where the pane is narrow.
    Flow {
        visible: !header.section.isCommunity || header.section.canManageCommunity
        width: parent.width
        spacing: Theme.spacing / 2
        VButton {
            objectName: "startChatButton"
            visible: !header.section.isCommunity
            text: qsTr("Start chat")
            compact: true
            onClicked: header.startChatRequested()
        }
        VButton {
            objectName: "newGroupButton"
            visible: !header.section.isCommunity
            text: qsTr("New group")
            compact: true
            onClicked: header.newGroupRequested()
        }
        VButton {
            objectName: "createChannelButton"
            visible: header.section.canManageCommunity
            text: qsTr("Channel")
            compact: true
            onClicked: header.createChannelRequested()
        }
        VButton {
            objectName: "createCategoryButton"
            visible: header.section.canManageCommunity
            text: qsTr("Category")
            compact: true
            onClicked: header.createCategoryRequested()
        }
        VButton {
            objectName: "communityMenuButton"
            visible: header.section.canManageCommunity
            text: qsTr("More")
            compact: true
            onClicked: header.communityMenuRequested(this)
        }
    }
    Flow {
        visible: header.section.isCommunity
        width: parent.width
        spacing: Theme.spacing / 2
        VButton {
            objectName: "communityMembersButton"
            text: qsTr("Members")
            compact: true
            primary: header.section.communityPage === "members"
            Accessible.name: qsTr("Members of the community")
            onClicked: header.section.showCommunityPage("members")
        }
        VButton {
            objectName: "communityPermissionsButton"
            text: qsTr("Permissions")
            compact: true
            primary: header.section.communityPage === "permissions"
            Accessible.name: qsTr("Token permissions of the community")
            onClicked: header.section.showCommunityPage("permissions")
        }
        VButton {
            objectName: "communityTokensButton"
            visible: header.section.controlsCommunity
            text: qsTr("Tokens")
            compact: true
            primary: header.section.communityPage === "tokens"
            Accessible.name: qsTr("Tokens of the community")
            onClicked: header.section.showCommunityPage("tokens")
        }
        VButton {
            objectName: "communityOptionsButton"
            visible: !header.section.canManageCommunity
            text: qsTr("More")
            compact: true
            Accessible.name: qsTr("More options")
            onClicked: header.communityMenuRequested(this)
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
