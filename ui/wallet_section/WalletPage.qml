// The Wallet section: the header of what the account filter selects (WalletHeader),
// whose Receive shows the account's address to copy and as a QR code; what the user does
// with the section as a whole (WalletActions); and the page's body with its tabs
// (WalletPageBody). The popups of adding an account and of importing a keypair's keys
// come and go as the section asks.
import QtQuick
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"

FocusScope {
    id: root
    objectName: "walletPage"

    // The wallet section's view (QML: walletSection).
    required property WalletSectionView walletSection
    // The views of the pages below (QML: walletSectionAccounts, walletSectionAssetsView,
    // walletSectionAllCollectibles, walletSectionFollowingAddresses,
    // walletSectionBuySellCrypto); null while a module is not loaded.
    required property WalletAccountsView accountsView
    required property WalletAssetsView assetsView
    required property WalletCollectiblesView collectiblesView
    required property WalletFollowingView followingView
    required property WalletBuyView buyView
    // And the views that only say whether their pages are offered (QML:
    // walletSectionAllTokens, walletSectionSend, networksModule) and the saved addresses'
    // (walletSectionSavedAddresses).
    required property WalletTokensView tokensView
    required property WalletSendView sendView
    required property WalletNetworksView networksView
    required property WalletSavedAddressesView savedAddressesView
    // What the send form needs besides (QML: walletSectionSendNew,
    // walletSectionTokenSelector, mainModule).
    required property WalletSendNewView sendNewView
    required property WalletTokenSelectorView tokenSelectorView
    required property MainModuleView mainModuleView
    // The header's view (QML: walletSectionOverview).
    required property WalletOverviewView walletSectionOverview
    // The connection states the banners tell of.
    property NetworkConnectionView connectionView: null
    // The profile section's view, whose contacts the send form offers as recipients.
    property ProfileSectionView profileSection: null
    // The Browser's connected sites (QML: dappPermissionsModule), shown under Dapps.
    property DappPermissionsModuleView browserDapps: null
    // The page's body, for the accounts list, the networks page and the banners.
    readonly property alias body: body

    readonly property bool allAccounts: !!walletSectionOverview && !!walletSectionOverview.isAllAccounts
    readonly property bool ready: !!walletSection && walletSection.walletReady

    Accessible.role: Accessible.Pane
    Accessible.name: "Wallet"

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 2 * Theme.spacing
        spacing: 2 * Theme.spacing

        WalletHeader {
            id: walletHeader
            Layout.fillWidth: true
            walletSection: root.walletSection
            overview: root.walletSectionOverview
            allAccounts: root.allAccounts
            accountCount: root.accountsView && root.accountsView.accounts ? root.accountsView.accounts.count : 0
            onReceiveRequested: receiveDialog.popup().open()
        }
        WalletActions {
            Layout.fillWidth: true
            walletSection: root.walletSection
            ready: root.ready
            allAccounts: root.allAccounts
        }
        WalletPageBody {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
            walletSection: root.walletSection
            accountsView: root.accountsView
            assetsView: root.assetsView
            collectiblesView: root.collectiblesView
            followingView: root.followingView
            buyView: root.buyView
            tokensView: root.tokensView
            sendView: root.sendView
            networksView: root.networksView
            savedAddressesView: root.savedAddressesView
            sendNewView: root.sendNewView
            tokenSelectorView: root.tokenSelectorView
            mainModuleView: root.mainModuleView
            connectionView: root.connectionView
            profileSection: root.profileSection
            browserDapps: root.browserDapps
        }
    }

    // The add-account popup the section builds and tears down, and the keypair import
    // popup the same way: each made at its first opening and kept, so that the page's
    // first frame waits for neither.
    LazyPopup {
        id: addAccountPopup
        sourceComponent: AddAccountPopup { parent: root }
    }
    LazyPopup {
        id: keypairImportPopup
        sourceComponent: KeypairImportPopup { parent: root }
    }
    LazyPopup {
        id: receiveDialog
        sourceComponent: ReceiveDialog {
            parent: root
            overview: root.walletSectionOverview
            onClosed: if (walletHeader.receiveButton.visible) walletHeader.receiveButton.forceActiveFocus()
        }
    }
    // Send, with the recipient filled in (the QR scanner read it).
    // An address to open Send with, handed by the window (the QR Scanner's send request).
    property string sendTo: ""
    onSendToChanged: if (sendTo !== "") openSend(sendTo)
    Component.onCompleted: if (sendTo !== "") openSend(sendTo)

    function openSend(address) {
        body.showing = WalletPages.Send
        if (body.sendViewLoader.item) (body.sendViewLoader.item as SendView).prefillRecipient(address)
    }

    function closePopup(loader) {
        if (!loader.item) return
        loader.item.module = null
        loader.item.close()
    }
    Connections {
        target: root.walletSection
        ignoreUnknownSignals: true
        function onDisplayKeypairImportPopup() {
            keypairImportPopup.popup().openFor(root.walletSection.getKeypairImportModule())
        }
        function onDestroyKeypairImportPopup() { root.closePopup(keypairImportPopup) }
        function onDisplayAddAccountPopup() { addAccountPopup.popup().openFor(root.walletSection.getAddAccountModule()) }
        function onDestroyAddAccountPopup() { root.closePopup(addAccountPopup) }
    }
}
