// The logged-in window's content: the sections bar beside the active section's view,
// with the banners standing in the view's upper right corner over its content. Below
// about 1000 px the bar narrows to its symbols. Loaded into the main window once a
// profile is open.
import QtQuick
import QtQuick.Window
import QtQuick.Templates as T
import Veltrix.Chat
import "../activity_center"
import "../browser"
import "../controls"
import "../chat_section"
import "../communities"
import "../community_tokens"
import "../market"
import "../wallet_section"
import "home" as Home

FocusScope {
    id: mainView
    objectName: "mainView"

    // The main module's view (QML: mainModule).
    required property var mainModule
    // The open profile's name, shown in the section area.
    property string profileName: ""
    readonly property string activeSectionId: mainModule && mainModule.activeSection ? mainModule.activeSection.id : ""
    readonly property string activeSectionName: mainModule && mainModule.sectionsModel
        ? mainModule.sectionsModel.getSectionNameById(activeSectionId) : ""
    readonly property int activeSectionType: mainModule && mainModule.activeSection
        ? mainModule.activeSection.sectionType : -1
    // The active chat section's module: the personal chats or the active community's,
    // once the main module has made it. Id and type are read from the active section
    // together: the two cached properties above change one after the other, and an id
    // paired with the type of the section before (Settings' id with a community's type)
    // would be looked up as a community.
    readonly property var chatSectionModule: {
        const section = mainModule ? mainModule.activeSection : null
        if (!section) return null
        if (section.sectionType === SectionType.Chat) return mainModule.getChatSectionModule()
        if (section.sectionType === SectionType.Community) return communitySectionModule(section.id)
        return null
    }

    // The communities portal's module (QML: communitiesModule), when the program has it.
    readonly property var portalModule: typeof communitiesModule !== "undefined" ? communitiesModule : null
    readonly property bool portalShown: activeSectionType === SectionType.CommunitiesPortal && !!portalModule
    // The market section's view (QML: marketSection), when the program has it.
    readonly property var marketModule: typeof marketSection !== "undefined" ? marketSection : null
    readonly property bool marketShown: activeSectionType === SectionType.Market && !!marketModule
    // The wallet section's view and its header's (QML: walletSection, walletSectionOverview).
    readonly property var walletModule: typeof walletSection !== "undefined" ? walletSection : null
    readonly property var walletOverviewModule: typeof walletSectionOverview !== "undefined"
        ? walletSectionOverview : null
    readonly property bool walletShown: activeSectionType === SectionType.Wallet && !!walletModule && !!walletOverviewModule
    // The browser section's view (QML: browserSection) and its parts, when the program has them.
    readonly property bool browserShown: activeSectionType === SectionType.Browser && typeof browserSection !== "undefined"
    // Set once the browser was shown, and kept.
    property bool browserOpened: false
    onBrowserShownChanged: if (browserShown) browserOpened = true
    // Set once the market was shown, and kept.
    property bool marketOpened: false
    onMarketShownChanged: if (marketShown) marketOpened = true
    Component.onCompleted: {
        if (browserShown) browserOpened = true
        if (marketShown) marketOpened = true
    }

    // A narrow window gives its width to the section: the bar shows only its symbols.
    readonly property bool narrow: width < 1000

    // The appearance the user chose, and the palette of the window's controls.
    ThemeFollower {
        settings: typeof appearanceSettings !== "undefined" ? appearanceSettings : null
        window: mainView.Window.window
    }

    function communitySectionModule(communityId) {
        mainModule.prepareCommunitySectionModuleForCommunityId(communityId)
        return mainModule.getCommunitySectionModule()
    }

    SectionsBar {
        id: sectionsBar
        mainModule: mainView.mainModule
        focus: true
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        narrow: mainView.narrow
        width: implicitWidth
        footHeight: statusSelector.height + activityBell.height + appSearchButton.height + 32
            + (backupReminder.visible ? backupReminder.height + 8 : 0)
    }

    // The app search (Ctrl+K), over everything, searching anywhere when it opens.
    readonly property var appSearchModule: mainModule && mainModule.appSearchModule ? mainModule.appSearchModule : null
    // On every section but Home, which shows the phrase itself.
    Home.BackupReminder {
        id: backupReminder
        due: homePage.backupDue && mainView.activeSectionType !== SectionType.HomePage
        narrow: mainView.narrow
        anchors.bottom: appSearchButton.top
        anchors.bottomMargin: 8
        anchors.horizontalCenter: sectionsBar.horizontalCenter
        width: sectionsBar.width - 16
        onBackupRequested: homePage.showBackup()
    }
    IconButton {
        id: appSearchButton
        objectName: "appSearchButton"
        visible: !!mainView.appSearchModule
        text: qsTr("Search")
        glyph: "⌕"
        anchors.bottom: activityBell.top
        anchors.bottomMargin: 8
        anchors.horizontalCenter: sectionsBar.horizontalCenter
        onClicked: appSearchPopup.openSearch()
    }
    Shortcut {
        sequence: "Ctrl+K"
        context: Qt.WindowShortcut
        enabled: !!mainView.appSearchModule
        onActivated: appSearchPopup.openSearch()
    }
    // Made at its first opening and kept, so that the window's first frame waits for none
    // of its controls.
    LazyPopup {
        id: appSearchPopup
        objectName: "appSearchPopupLoader"
        sourceComponent: AppSearchPopup {
            parent: T.Overlay.overlay
            appSearch: mainView.appSearchModule
        }
        function openSearch() { popup().openSearch() }
    }

    // The activity center's bell above the status, opening the notifications.
    ActivityCenterBell {
        id: activityBell
        center: typeof activityCenterModule !== "undefined" ? activityCenterModule : null
        anchors.bottom: statusSelector.top
        anchors.bottomMargin: 8
        anchors.horizontalCenter: sectionsBar.horizontalCenter
        onClicked: linkTargets.activityCenterGroup >= 0 ? linkTargets.closeAll() : linkTargets.openActivityCenter(0)
    }

    // One view per section comes with each section's module; until then the active
    // section shows its name.
    Rectangle {
        id: sectionView
        objectName: "sectionView"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: sectionsBar.right
        anchors.right: parent.right
        color: Theme.background
        Accessible.role: Accessible.Pane
        Accessible.name: mainView.activeSectionName

        Text {
            objectName: "sectionTitle"
            visible: !mainView.chatSectionModule && !mainView.portalShown && !mainView.marketShown
                && !mainView.walletShown && mainView.activeSectionType !== SectionType.HomePage
                && !mainView.browserShown && mainView.activeSectionType !== SectionType.ProfileSettings
            anchors.top: parent.top
            anchors.topMargin: 24
            anchors.horizontalCenter: parent.horizontalCenter
            text: mainView.activeSectionName
            textFormat: Text.PlainText
            font.pixelSize: Theme.headingSize
            color: Theme.text
        }

        Home.HomePage {
            id: homePage
            objectName: "homePage"
            anchors.fill: parent
            visible: mainView.activeSectionType === SectionType.HomePage
            profileName: mainView.profileName
            profileSection: typeof profileSectionModule !== "undefined" ? profileSectionModule : null
            user: typeof userProfile !== "undefined" ? userProfile : null
            utils: typeof globalUtils !== "undefined" ? globalUtils : null
            mainModule: mainView.mainModule
            walletSection: mainView.walletModule
            accountsView: typeof walletSectionAccounts !== "undefined" ? walletSectionAccounts : null
            dapps: typeof dappPermissionsModule !== "undefined" ? dappPermissionsModule : null
        }

        // The QR Scanner section; an address it reads opens Send on the wallet page.
        Loader {
            id: qrScannerLoader
            objectName: "qrScannerLoader"
            anchors.fill: parent
            active: mainView.activeSectionType === SectionType.QrScanner
            sourceComponent: QrScannerView {
                mainModule: mainView.mainModule
                onSendRequested: function(address) {
                    walletPageLoader.recipient = address
                    mainView.mainModule.setActiveSectionBySectionType(SectionType.Wallet)
                    walletPageLoader.deliverRecipient()
                }
            }
        }

        // The Communities Portal section: the user's communities and the directory.
        Loader {
            objectName: "communitiesPortalLoader"
            anchors.fill: parent
            active: mainView.portalShown
            sourceComponent: CommunitiesPortal {
                communitiesModule: mainView.portalModule
                mainModule: mainView.mainModule
                onOpenByKeyRequested: communityFetch.openToEnter()
            }
        }

        // The Market section: the market leaderboard, live while it shows. Made when the
        // section is first shown, and kept.
        Loader {
            objectName: "marketViewLoader"
            anchors.fill: parent
            active: mainView.marketOpened
            visible: mainView.marketShown
            sourceComponent: MarketView {
                objectName: "marketView"
                shown: mainView.marketShown
                marketSection: mainView.marketModule
            }
        }

        // The Wallet section: the header, Reload, the currency and the page's body.
        Loader {
            id: walletPageLoader
            objectName: "walletPageLoader"
            anchors.fill: parent
            active: mainView.walletShown
            // A recipient to open Send with once the page is there.
            property string recipient: ""
            function deliverRecipient() {
                if (recipient === "" || !item) return
                (item as WalletPage).openSend(recipient)
                recipient = ""
            }
            onLoaded: deliverRecipient()
            sourceComponent: WalletPage {
                walletSection: mainView.walletModule
                walletSectionOverview: mainView.walletOverviewModule
                accountsView: typeof walletSectionAccounts !== "undefined" ? walletSectionAccounts : null
                assetsView: typeof walletSectionAssetsView !== "undefined" ? walletSectionAssetsView : null
                collectiblesView: typeof walletSectionAllCollectibles !== "undefined" ? walletSectionAllCollectibles : null
                followingView: typeof walletSectionFollowingAddresses !== "undefined" ? walletSectionFollowingAddresses : null
                buyView: typeof walletSectionBuySellCrypto !== "undefined" ? walletSectionBuySellCrypto : null
                tokensView: typeof walletSectionAllTokens !== "undefined" ? walletSectionAllTokens : null
                sendView: typeof walletSectionSend !== "undefined" ? walletSectionSend : null
                networksView: typeof networksModule !== "undefined" ? networksModule : null
                savedAddressesView: typeof walletSectionSavedAddresses !== "undefined" ? walletSectionSavedAddresses : null
                sendNewView: typeof walletSectionSendNew !== "undefined" ? walletSectionSendNew : null
                tokenSelectorView: typeof walletSectionTokenSelector !== "undefined" ? walletSectionTokenSelector : null
                mainModuleView: mainView.mainModule
            }
        }

        // The Browser section: web pages in tabs, bookmarks, connected dapps and the account
        // offered to them. Once opened it stays, so that its tabs outlive a visit elsewhere.
        Loader {
            objectName: "browserViewLoader"
            anchors.fill: parent
            active: mainView.browserOpened
            visible: mainView.browserShown
            sourceComponent: BrowserView {
                bookmarks: typeof bookmarkModule !== "undefined" ? bookmarkModule : null
                dapps: typeof dappPermissionsModule !== "undefined" ? dappPermissionsModule : null
                currentAccount: typeof browserSectionCurrentAccount !== "undefined" ? browserSectionCurrentAccount : null
                accounts: typeof walletSectionAccounts !== "undefined" && walletSectionAccounts ? walletSectionAccounts.accounts : null
                activity: typeof browserSection !== "undefined" && browserSection ? browserSection.activityController : null
                provider: typeof dappProvider !== "undefined" ? dappProvider : null
                pagesCanOpen: typeof webPagesCanOpen === "undefined" || webPagesCanOpen
            }
        }

        // A community section says itself where the user stands in it.
        Loader {
            id: chatSectionLoader
            objectName: "chatSectionLoader"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            active: !!mainView.chatSectionModule
            sourceComponent: ChatSectionView {
                sectionModule: mainView.chatSectionModule
                sectionsModel: mainView.mainModule ? mainView.mainModule.sectionsModel : null
            }
        }
    }

    // The Settings section's page over the section view.
    Loader {
        objectName: "settingsPageLoader"
        anchors.fill: sectionView
        active: mainView.mainModule && mainView.mainModule.activeSection
            && mainView.mainModule.activeSection.sectionType === SectionType.ProfileSettings
        sourceComponent: SettingsPage {
            mainModule: mainView.mainModule
            settings: typeof appSettings !== "undefined" ? appSettings : null
            profileSection: typeof profileSectionModule !== "undefined" ? profileSectionModule : null
            user: typeof userProfile !== "undefined" ? userProfile : null
            appearance: typeof appearanceSettings !== "undefined" ? appearanceSettings : null
            accountSettings: typeof localAccountSettings !== "undefined" ? localAccountSettings : null
            keychain: typeof systemKeychain !== "undefined" ? systemKeychain : null
            about: typeof aboutModule !== "undefined" ? aboutModule : null
            sendNew: typeof walletSectionSendNew !== "undefined" ? walletSectionSendNew : null
            networks: typeof networksModule !== "undefined" ? networksModule : null
            walletAccounts: typeof walletSectionAccounts !== "undefined" ? walletSectionAccounts : null
            walletCollectibles: typeof walletSectionAllCollectibles !== "undefined" ? walletSectionAllCollectibles : null
            walletAssets: typeof walletSectionAssetsView !== "undefined" ? walletSectionAssetsView : null
        }
    }

    // The activity center, profiles and outside links that links and notifications
    // lead to.
    LinkTargets {
        id: linkTargets
        objectName: "linkTargets"
        mainModule: mainView.mainModule
        anchors.fill: sectionView
        onActivityCenterDismissed: activityBell.forceActiveFocus(Qt.TabFocusReason)
        onChatOpened: function(chatId) {
            if (chatSectionLoader.item) chatSectionLoader.item.takeKeyboardOnceOpen(chatId)
        }
    }

    Toasts {
        mainModule: mainView.mainModule
        stickers: typeof stickersModule !== "undefined" ? stickersModule : null
    }

    // Over the section's content in its upper right corner, below the height of a chat's
    // header and well above its composer: nothing of the section moves for them.
    Banners {
        id: banners
        mainModule: mainView.mainModule
        z: 10
        anchors.top: sectionView.top
        anchors.topMargin: 76
        anchors.right: sectionView.right
        anchors.rightMargin: Theme.padding
        width: Math.min(340, sectionView.width - 2 * Theme.padding)
    }

    // Received community tokens, a received owner token and a lost ownership.
    CommunityTokenBanners {
        mainModule: mainView.mainModule
        portalModule: mainView.portalModule
        z: 10
        anchors.bottom: sectionView.bottom
        anchors.bottomMargin: 96
        anchors.right: sectionView.right
        anchors.rightMargin: Theme.padding
        width: Math.min(340, sectionView.width - 2 * Theme.padding)
    }

    // A community fetched by its key or by a link: its countdown, cancel and retry.
    // Made at the first fetch or the first opening, and from then on follows the
    // portal's fetches itself.
    LazyPopup {
        id: communityFetch
        objectName: "openCommunityByKeyLoader"
        sourceComponent: OpenCommunityByKey {
            parent: T.Overlay.overlay
            communitiesModule: mainView.portalModule
        }
        function openToEnter() { popup().openToEnter() }
    }
    Connections {
        target: mainView.portalModule
        enabled: !communityFetch.item
        ignoreUnknownSignals: true
        function onCommunityFetchStarted(communityId, channelUuid, requestId, timeoutSeconds) {
            communityFetch.popup().fetchStarted(communityId, channelUuid, timeoutSeconds)
        }
    }

    // Opens whenever the main module prepares its authentication module. The dialog is
    // made the first time, and from then on follows the module itself.
    LazyPopup {
        id: authenticationDialog
        objectName: "authenticationDialogLoader"
        sourceComponent: AuthenticationDialog {
            parent: T.Overlay.overlay
            mainModule: mainView.mainModule
        }
    }
    Connections {
        target: mainView.mainModule
        enabled: !authenticationDialog.item
        ignoreUnknownSignals: true
        function onAuthenticationModuleChanged() {
            if (!mainView.mainModule.authenticationModule) return
            authenticationDialog.popup().openForAuthentication()
        }
    }

    UserStatusSelector {
        id: statusSelector
        mainModule: mainView.mainModule
        narrow: mainView.narrow
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 8
        width: sectionsBar.width - 16
    }

    // Shown once the connection was reported lost, until it is back.
    Rectangle {
        objectName: "offlineMark"
        visible: mainView.connectionReported && mainView.mainModule && !mainView.mainModule.isOnline
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: sectionView.horizontalCenter
        anchors.bottomMargin: 16
        width: offlineText.implicitWidth + 24
        height: 28
        radius: 14
        color: Theme.mutedText
        Accessible.role: Accessible.StaticText
        Accessible.name: offlineText.text
        Text {
            id: offlineText
            anchors.centerIn: parent
            text: qsTr("Offline")
            textFormat: Text.PlainText
            color: Theme.background
        }
    }
    property bool connectionReported: false
    Connections {
        target: mainView.mainModule
        function onOnlineStatusChanged(connected) { mainView.connectionReported = true }
    }

    // The backend imports community history faster while the window is in the
    // background.
    readonly property bool windowActive: Window.active
    onWindowActiveChanged: {
        if (!mainModule) return
        if (windowActive) mainModule.windowActivated()
        else mainModule.windowDeactivated()
    }

    // Tells the module when a switch has settled, so that a chat section builds its list
    // without waiting for its timer.
    onActiveSectionIdChanged: if (mainModule) Qt.callLater(mainModule.sectionTransitionSettled)

    // A dapp's requests, answered over whichever section shows (by its file: the wallet
    // section's folder imports this one).
    Loader {
        objectName: "dappRequestsLoader"
        anchors.fill: parent
        active: !!mainView.walletModule
        source: "../wallet_section/dapps/DappRequests.qml"
        onLoaded: {
            item.walletSection = Qt.binding(function() { return mainView.walletModule })
            item.mainModule = Qt.binding(function() { return mainView.mainModule })
        }
    }

}
