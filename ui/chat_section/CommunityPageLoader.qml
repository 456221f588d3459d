// The community page a section shows in place of its open chat: its members, its
// token permissions, its activity or its tokens, as the section's communityPage names it;
// each page's close goes back to the chat. Each page is loaded from its file when it is
// shown: a section that shows none of them loads none of their types (nor the layouts'
// module they use).
import QtQuick

Loader {
    id: pageLoader
    objectName: "communityPageLoader"
    // The chat section (ChatSectionView) of the community.
    required property var section

    readonly property string page: pageLoader.section.communityPage
    // Each page's file and its properties, each with a function giving its value: the
    // page is made with their values (required properties included) and keeps them bound.
    readonly property var pages: ({
        members: {
            file: "../community/CommunityMembersView.qml",
            bindings: {
                membersModel: () => pageLoader.section.sectionMembers,
                communityName: () => pageLoader.section.communityName,
                sectionModule: () => pageLoader.section.sectionModule,
                canModerate: () => pageLoader.section.canManageCommunity
            }
        },
        activity: {
            file: "../community/CommunityMetricsView.qml",
            bindings: {
                sectionModule: () => pageLoader.section.sectionModule,
                communityName: () => pageLoader.section.communityName
            }
        },
        permissions: {
            file: "../community/TokenPermissionsView.qml",
            bindings: {
                permissionsModel: () => pageLoader.section.sectionModule ? pageLoader.section.sectionModule.getTokenPermissionsModel() : null,
                communityName: () => pageLoader.section.communityName,
                sectionModule: () => pageLoader.section.sectionModule,
                portal: () => pageLoader.section.portal,
                canManage: () => pageLoader.section.canManageCommunity
            }
        },
        tokens: {
            file: "../community_tokens/CommunityTokensPage.qml",
            bindings: {
                communityId: () => pageLoader.section.sectionModule ? pageLoader.section.sectionModule.getMySectionId() : "",
                communityName: () => pageLoader.section.communityName,
                sectionsModel: () => pageLoader.section.sectionsModel,
                mainModuleView: () => pageLoader.section.mainModule,
                tokensModule: () => pageLoader.section.communityTokens,
                portal: () => pageLoader.section.portal,
                walletAccounts: () => pageLoader.section.communityWalletAccounts,
                networks: () => pageLoader.section.networks
            }
        }
    })

    active: pageLoader.page !== ""
    focus: active
    function show() {
        const entry = pageLoader.pages[pageLoader.page]
        if (!entry) {
            if (String(source) !== "") source = ""
            return
        }
        const values = { focus: true }
        for (const name in entry.bindings) values[name] = entry.bindings[name]()
        setSource(entry.file, values)
    }
    onPageChanged: show()
    Component.onCompleted: show()
    onLoaded: {
        const entry = pageLoader.pages[pageLoader.page]
        if (!entry || !item) return
        for (const name in entry.bindings) item[name] = Qt.binding(entry.bindings[name])
    }
    Connections {
        target: pageLoader.item
        ignoreUnknownSignals: true
        function onCloseRequested() { pageLoader.section.showCommunityPage("") }
    }
}
