// The community page a section shows in place of its open chat: its members, its
// token permissions or its activity, as the section's communityPage names it; each
// page's close goes back to the chat.
import QtQuick
import "../community"
import "../community_tokens"

Loader {
    id: pageLoader
    objectName: "communityPageLoader"
    // The chat section (ChatSectionView) of the community.
    required property var section

    active: pageLoader.section.communityPage !== ""
    focus: active
    sourceComponent: pageLoader.section.communityPage === "members" ? membersPage
                   : pageLoader.section.communityPage === "permissions" ? permissionsPage
                   : pageLoader.section.communityPage === "activity" ? activityPage
                   : pageLoader.section.communityPage === "tokens" ? tokensPage : null

    Component {
        id: membersPage
        CommunityMembersView {
            focus: true
            membersModel: pageLoader.section.sectionMembers
            communityName: pageLoader.section.communityName
            sectionModule: pageLoader.section.sectionModule
            canModerate: pageLoader.section.canManageCommunity
            onCloseRequested: pageLoader.section.showCommunityPage("")
        }
    }
    Component {
        id: activityPage
        CommunityMetricsView {
            focus: true
            sectionModule: pageLoader.section.sectionModule
            communityName: pageLoader.section.communityName
            onCloseRequested: pageLoader.section.showCommunityPage("")
        }
    }
    Component {
        id: permissionsPage
        TokenPermissionsView {
            focus: true
            permissionsModel: pageLoader.section.sectionModule ? pageLoader.section.sectionModule.getTokenPermissionsModel() : null
            communityName: pageLoader.section.communityName
            sectionModule: pageLoader.section.sectionModule
            portal: pageLoader.section.portal
            canManage: pageLoader.section.canManageCommunity
            onCloseRequested: pageLoader.section.showCommunityPage("")
        }
    }
    Component {
        id: tokensPage
        CommunityTokensPage {
            focus: true
            communityId: pageLoader.section.sectionModule ? pageLoader.section.sectionModule.getMySectionId() : ""
            communityName: pageLoader.section.communityName
            sectionsModel: pageLoader.section.sectionsModel
            mainModuleView: pageLoader.section.mainModule
            tokensModule: pageLoader.section.communityTokens
            portal: pageLoader.section.portal
            walletAccounts: pageLoader.section.communityWalletAccounts
            networks: pageLoader.section.networks
            onCloseRequested: pageLoader.section.showCommunityPage("")
        }
    }
}
