// The logged-in window's section area beside the sections bar: the active section's
// view, each loaded from its file when its section shows, until then the section's
// name. The main view hands it the section state and the root objects.
import QtQuick
import Veltrix.Chat
import "../chat_section"
import "../controls"
import "home" as Home

Rectangle {
    id: sectionView
    objectName: "sectionView"

    required property MainModuleView mainModule
    required property RootViews views
    required property string profileName
    required property string activeSectionName
    required property int activeSectionType
    required property var chatSectionModule
    required property bool portalShown
    required property bool marketShown
    required property bool marketOpened
    required property bool walletShown
    required property bool browserShown
    required property bool browserOpened

    // Whether Home would show the recovery phrase's reminder, which the bar then shows.
    readonly property bool backupDue: homePage.backupDue
    function showBackup() { homePage.showBackup() }
    // The chat section, once loaded, takes the keyboard when the chat opens.
    function takeKeyboardOnceOpen(chatId) {
        if (chatSectionLoader.item) (chatSectionLoader.item as ChatSectionView).takeKeyboardOnceOpen(chatId)
    }
    // The portal's "open by key".
    signal openByKeyRequested()

    // The page the active section shows, or none while the section shows only its name.
    function shownPage() {
        if (chatSectionLoader.item) return chatSectionLoader.item
        if (homePage.visible) return homePage
        for (const page of [qrScannerLoader, portalLoader, marketLoader, walletPageLoader, browserLoader])
            if (page.wanted && page.visible && page.item) return page.item
        return null
    }

    color: Theme.background
    Accessible.role: Accessible.Pane
    Accessible.name: ShownText.line(sectionView.activeSectionName)

    Text {
        objectName: "sectionTitle"
        visible: !sectionView.chatSectionModule && !sectionView.portalShown && !sectionView.marketShown
            && !sectionView.walletShown && sectionView.activeSectionType !== SectionType.HomePage
            && !sectionView.browserShown && sectionView.activeSectionType !== SectionType.ProfileSettings
        anchors.top: parent.top
        anchors.topMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        text: ShownText.line(sectionView.activeSectionName)
        textFormat: Text.PlainText
        font.pixelSize: Theme.headingSize
        color: Theme.text
    }

    Home.HomePage {
        id: homePage
        objectName: "homePage"
        anchors.fill: parent
        visible: sectionView.activeSectionType === SectionType.HomePage
        profileName: sectionView.profileName
        profileSection: sectionView.views.profileSectionModule
        user: sectionView.views.userProfile
        utils: sectionView.views.globalUtils
        mainModule: sectionView.mainModule
        walletSection: sectionView.views.walletSection
        accountsView: sectionView.views.walletSectionAccounts
        dapps: sectionView.views.dappPermissionsModule
    }

    // Every section but the chats' is made from its file when first shown: the window
    // loads none of their types at its start.

    // The QR Scanner section; an address it reads opens Send on the wallet page.
    LazyPage {
        id: qrScannerLoader
        objectName: "qrScannerLoader"
        anchors.fill: parent
        file: "QrScannerView.qml"
        wanted: sectionView.activeSectionType === SectionType.QrScanner
        bindings: ({ mainModule: () => sectionView.mainModule })
    }
    Connections {
        target: qrScannerLoader.item
        ignoreUnknownSignals: true
        function onSendRequested(address) {
            walletPageLoader.recipient = address
            sectionView.mainModule.setActiveSectionBySectionType(SectionType.Wallet)
            walletPageLoader.deliverRecipient()
        }
    }

    // The Communities Portal section: the user's communities and the directory.
    LazyPage {
        id: portalLoader
        objectName: "communitiesPortalLoader"
        anchors.fill: parent
        file: "../communities/CommunitiesPortal.qml"
        wanted: sectionView.portalShown
        bindings: ({
            communitiesModule: () => sectionView.views.communitiesModule,
            joinRequests: () => sectionView.views.communityJoinRequests,
            mainModule: () => sectionView.mainModule
        })
    }
    Connections {
        target: portalLoader.item
        ignoreUnknownSignals: true
        function onOpenByKeyRequested() { sectionView.openByKeyRequested() }
    }

    // The Market section: the market leaderboard, live while it shows. Made when the
    // section is first shown, and kept.
    LazyPage {
        id: marketLoader
        objectName: "marketViewLoader"
        anchors.fill: parent
        file: "../market/MarketView.qml"
        wanted: sectionView.marketOpened
        visible: sectionView.marketShown
        bindings: ({
            objectName: () => "marketView",
            shown: () => sectionView.marketShown,
            marketSection: () => sectionView.views.marketSection
        })
    }

    // The Wallet section: the header, Reload, the currency and the page's body.
    LazyPage {
        id: walletPageLoader
        objectName: "walletPageLoader"
        anchors.fill: parent
        file: "../wallet_section/WalletPage.qml"
        wanted: sectionView.walletShown
        // A recipient to open Send with: the page takes it through its sendTo, as it
        // changes or with its first values when it is made; once there, it is spent.
        property string recipient: ""
        function deliverRecipient() {
            if (item) recipient = ""
        }
        onLoaded: deliverRecipient()
        bindings: ({
            walletSection: () => sectionView.views.walletSection,
            walletSectionOverview: () => sectionView.views.walletSectionOverview,
            accountsView: () => sectionView.views.walletSectionAccounts,
            assetsView: () => sectionView.views.walletSectionAssetsView,
            collectiblesView: () => sectionView.views.walletSectionAllCollectibles,
            followingView: () => sectionView.views.walletSectionFollowingAddresses,
            buyView: () => sectionView.views.walletSectionBuySellCrypto,
            tokensView: () => sectionView.views.walletSectionAllTokens,
            sendView: () => sectionView.views.walletSectionSend,
            networksView: () => sectionView.views.networksModule,
            savedAddressesView: () => sectionView.views.walletSectionSavedAddresses,
            sendNewView: () => sectionView.views.walletSectionSendNew,
            tokenSelectorView: () => sectionView.views.walletSectionTokenSelector,
            mainModuleView: () => sectionView.mainModule,
            connectionView: () => sectionView.views.networkConnectionModule,
            profileSection: () => sectionView.views.profileSectionModule,
            browserDapps: () => sectionView.views.dappPermissionsModule,
            sendTo: () => walletPageLoader.recipient
        })
    }

    // The Browser section: web pages in tabs, bookmarks, connected dapps and the account
    // offered to them. Once opened it stays, so that its tabs outlive a visit elsewhere.
    LazyPage {
        id: browserLoader
        objectName: "browserViewLoader"
        anchors.fill: parent
        file: "../browser/BrowserView.qml"
        wanted: sectionView.browserOpened
        visible: sectionView.browserShown
        bindings: ({
            bookmarks: () => sectionView.views.bookmarkModule,
            dapps: () => sectionView.views.dappPermissionsModule,
            currentAccount: () => sectionView.views.browserSectionCurrentAccount,
            accounts: () => sectionView.views.walletSectionAccounts ? sectionView.views.walletSectionAccounts.accounts : null,
            activity: () => sectionView.views.browserSection ? sectionView.views.browserSection.activityController : null,
            provider: () => sectionView.views.dappProvider,
            pagesCanOpen: () => sectionView.views.webPagesCanOpen,
            networks: () => sectionView.views.networksModule,
            savedAddresses: () => sectionView.views.walletSectionSavedAddresses
        })
    }

    // A community section says itself where the user stands in it.
    Loader {
        id: chatSectionLoader
        objectName: "chatSectionLoader"
        anchors.fill: parent
        active: !!sectionView.chatSectionModule
        sourceComponent: ChatSectionView {
            sectionModule: sectionView.chatSectionModule
            user: sectionView.views.userProfile
            portal: sectionView.views.communitiesModule
            joinRequests: sectionView.views.communityJoinRequests
            mainModule: sectionView.mainModule
            profileSection: sectionView.views.profileSectionModule
            stickers: sectionView.views.stickersModule
            gifs: sectionView.views.gifsModule
            sendForm: sectionView.views.walletSectionSendNew
            networks: sectionView.views.networksModule
            communityTokens: sectionView.views.communityTokensModule
            sharedUrls: sectionView.views.sharedUrlsModule
            utils: sectionView.views.globalUtils
            communityWalletAccounts: sectionView.views.communityWalletAccounts
            sectionsModel: sectionView.mainModule ? sectionView.mainModule.sectionsModel : null
        }
    }
}
