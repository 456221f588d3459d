// The menu of a community section: the owner's settings, sharing, export, activity,
// members and requests to join, and for every member muting, marking all as read and
// leaving (which asks first, through the section's question).
import QtQuick
import QtQuick.Controls.Basic
import "../controls"

Menu {
    id: menu
    objectName: "communityMenu"
    // The chat section (ChatSectionView) of the community.
    required property var section

    signal settingsRequested()
    signal shareRequested()
    signal exportRequested()
    signal membersRequested()
    signal joinRequestsRequested()
    // Asks the question, then runs the action on confirmation.
    signal confirmRequested(string title, string question, string confirmText, var action)

    // The owner's operations; the rest serve every member.
    VMenuItem { objectName: "editCommunity"; text: qsTr("Community settings"); visible: menu.section.canManageCommunity; onTriggered: menu.settingsRequested() }
    VMenuItem { objectName: "shareCommunityToUsers"; text: qsTr("Share"); visible: menu.section.canManageCommunity; onTriggered: menu.shareRequested() }
    VMenuItem { objectName: "exportCommunity"; text: qsTr("Export"); visible: menu.section.canManageCommunity; onTriggered: menu.exportRequested() }
    VMenuItem { objectName: "communityActivity"; text: qsTr("Activity"); visible: menu.section.canManageCommunity; onTriggered: menu.section.showCommunityPage("activity") }
    VMenuItem { objectName: "membersDialogItem"; text: qsTr("Manage members"); visible: menu.section.canManageCommunity; onTriggered: menu.membersRequested() }
    VMenuItem { objectName: "joinRequestsItem"; text: qsTr("Requests to join"); visible: menu.section.canManageCommunity; onTriggered: menu.joinRequestsRequested() }
    // Only the entry that applies: mute a community that is not muted, unmute one that is.
    VMenuItem { objectName: "setCommunityMuted_5"; text: qsTr("Mute community"); visible: !menu.section.communityMuted; onTriggered: menu.section.sectionModule.setCommunityMuted(5) }
    VMenuItem { objectName: "setCommunityMuted_7"; text: qsTr("Unmute community"); visible: menu.section.communityMuted; onTriggered: menu.section.sectionModule.setCommunityMuted(7) }
    VMenuItem { objectName: "markAllReadInCommunity"; text: qsTr("Mark all as read"); onTriggered: menu.section.sectionModule.markAllReadInCommunity() }
    VMenuItem {
        objectName: "leaveCommunity"
        destructive: true
        text: qsTr("Leave community")
        onTriggered: menu.confirmRequested(qsTr("Leave community"),
                                           qsTr("Leave this community? Its channels will no longer reach you."),
                                           qsTr("Leave"), () => menu.section.sectionModule.leaveCommunity())
    }
}
