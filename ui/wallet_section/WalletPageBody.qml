// The Wallet's body: the banners of what fails to load, the tabs, and the page of the tab
// chosen: the accounts, the networks, the assets, the token catalogue and settings, Send,
// the collectibles, the activity, the saved and followed addresses, buying crypto, and
// the connected dapps with the WalletConnect sessions. Each page but the accounts is made
// while it shows.
import QtQuick
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"
import "dapps"

ColumnLayout {
    id: body
    objectName: "walletPageBody"

    required property WalletSectionView walletSection
    required property WalletAccountsView accountsView
    required property WalletAssetsView assetsView
    required property WalletCollectiblesView collectiblesView
    required property WalletFollowingView followingView
    required property WalletBuyView buyView
    required property WalletTokensView tokensView
    required property WalletSendView sendView
    required property WalletNetworksView networksView
    required property WalletSavedAddressesView savedAddressesView
    required property WalletSendNewView sendNewView
    required property WalletTokenSelectorView tokenSelectorView
    required property MainModuleView mainModuleView
    // The connection states the banners tell of.
    property NetworkConnectionView connectionView: null
    // The profile section's view, whose contacts the send form offers as recipients.
    property ProfileSectionView profileSection: null
    // The Browser's connected sites, listed with the connector's dapps.
    property DappPermissionsModuleView browserDapps: null
    // The dapp connector and the accounts a dapp may see.
    readonly property var dappsConnector: walletSection ? walletSection.dappsConnectorController : null
    readonly property var walletAccounts: accountsView ? accountsView.accounts : null
    readonly property alias sendViewLoader: sendViewLoader
    spacing: Theme.spacing

    // The page shown: a WalletPages.Page.
    property int showing: WalletPages.Accounts
    // The part of the Dapps page shown: a WalletPages.DappsPart.
    property int dappsPart: WalletPages.ConnectedDapps

    ConnectionBanners {
        objectName: "walletConnectionBanners"
        connectionModule: body.connectionView
        Layout.fillWidth: true
    }
    WalletTabs {
        Layout.fillWidth: true
        showing: body.showing
        hasTokens: !!body.tokensView
        hasSend: !!body.sendView
        hasCollectibles: !!body.collectiblesView
        hasActivity: !!body.walletSection
        hasSavedAddresses: !!body.savedAddressesView
        hasFollowing: !!body.followingView
        hasDapps: !!body.dappsConnector
        hasBuy: !!body.buyView
        onShowRequested: (page) => body.showing = page
    }
    AccountsList {
        objectName: "accountsList"
        accountsView: body.accountsView
        sectionView: body.walletSection
        visible: body.showing === WalletPages.Accounts
        Layout.fillWidth: true
        Layout.fillHeight: true
    }
    // The networks page is made while it shows.
    Loader {
        objectName: "networksPageLoader"
        active: body.showing === WalletPages.Networks && !!body.networksView
        visible: active
        Layout.fillWidth: true
        Layout.fillHeight: true
        sourceComponent: NetworksPage { networks: body.networksView }
    }
    Loader {
        objectName: "assetsViewLoader"
        active: body.showing === WalletPages.Assets && !!body.assetsView
        visible: active
        Layout.fillWidth: true
        Layout.fillHeight: true
        sourceComponent: AssetsView {
            assetsView: body.assetsView
            walletView: body.walletSection
        }
    }
    Loader {
        id: sendViewLoader
        objectName: "sendViewLoader"
        active: body.showing === WalletPages.Send && !!body.sendView
        visible: active
        Layout.fillWidth: true
        Layout.fillHeight: true
        sourceComponent: SendView {
            sendView: body.sendView
            sendNew: body.sendNewView
            accountsView: body.accountsView
            networks: body.networksView
            savedAddresses: body.savedAddressesView
            tokenSelector: body.tokenSelectorView
            mainModuleView: body.mainModuleView
            walletView: body.walletSection
            profileSection: body.profileSection
        }
    }
    Loader {
        objectName: "tokenCatalogueLoader"
        active: body.showing === WalletPages.TokenCatalogue && !!body.tokensView
        visible: active
        Layout.fillWidth: true
        Layout.fillHeight: true
        sourceComponent: TokenCatalogueView { tokens: body.tokensView }
    }
    Loader {
        objectName: "tokenPreferencesLoader"
        active: body.showing === WalletPages.TokenSettings && !!body.tokensView
        visible: active
        Layout.fillWidth: true
        Layout.fillHeight: true
        sourceComponent: TokenPreferences { tokens: body.tokensView }
    }
    Loader {
        objectName: "collectiblesViewLoader"
        active: body.showing === WalletPages.Collectibles && !!body.collectiblesView
        visible: active
        Layout.fillWidth: true
        Layout.fillHeight: true
        sourceComponent: CollectiblesView {
            collectiblesView: body.collectiblesView
            walletView: body.walletSection
        }
    }
    Loader {
        objectName: "followingViewLoader"
        active: body.showing === WalletPages.Following && !!body.followingView
        visible: active
        Layout.fillWidth: true
        Layout.fillHeight: true
        sourceComponent: FollowingView {
            followingView: body.followingView
            accountsView: body.accountsView
        }
    }
    Loader {
        objectName: "buyViewLoader"
        active: body.showing === WalletPages.Buy && !!body.buyView
        visible: active
        Layout.fillWidth: true
        Layout.fillHeight: true
        sourceComponent: BuyView {
            buyView: body.buyView
            accountsView: body.accountsView
            networks: body.networksView
        }
    }
    Loader {
        objectName: "activityViewLoader"
        active: body.showing === WalletPages.Activity && !!body.walletSection
        visible: active
        Layout.fillWidth: true
        Layout.fillHeight: true
        sourceComponent: ActivityView {
            walletView: body.walletSection
            networks: body.networksView
            savedAddresses: body.savedAddressesView
        }
    }
    // The Dapps tab's two parts: the connected dapps, by the connector and in the Browser,
    // and WalletConnect's pairing and sessions.
    RowLayout {
        objectName: "dappsParts"
        visible: body.showing === WalletPages.Dapps && !!body.dappsConnector
        spacing: Theme.spacing / 2
        Accessible.role: Accessible.PageTabList
        VButton {
            objectName: "dappsPartConnected"
            compact: true
            text: qsTr("Connected dapps")
            primary: body.dappsPart === WalletPages.ConnectedDapps
            Accessible.role: Accessible.PageTab
            onClicked: body.dappsPart = WalletPages.ConnectedDapps
        }
        VButton {
            objectName: "dappsPartWalletConnect"
            compact: true
            text: qsTr("WalletConnect")
            primary: body.dappsPart === WalletPages.WalletConnect
            Accessible.role: Accessible.PageTab
            onClicked: body.dappsPart = WalletPages.WalletConnect
        }
    }
    Loader {
        objectName: "connectedDappsViewLoader"
        active: body.showing === WalletPages.Dapps && body.dappsPart === WalletPages.ConnectedDapps
                && !!body.dappsConnector
        visible: active
        Layout.fillWidth: true
        Layout.fillHeight: true
        sourceComponent: ConnectedDappsView {
            controller: body.dappsConnector
            browser: body.browserDapps
            accounts: body.walletAccounts
        }
    }
    Loader {
        objectName: "walletConnectViewLoader"
        active: body.showing === WalletPages.Dapps && body.dappsPart === WalletPages.WalletConnect
                && !!body.dappsConnector
        visible: active
        Layout.fillWidth: true
        Layout.fillHeight: true
        sourceComponent: WalletConnectView {
            connector: body.dappsConnector
            networks: body.networksView
        }
    }
    Loader {
        objectName: "savedAddressesViewLoader"
        active: body.showing === WalletPages.SavedAddresses && !!body.savedAddressesView
        visible: active
        Layout.fillWidth: true
        Layout.fillHeight: true
        sourceComponent: SavedAddressesView {
            savedView: body.savedAddressesView
            networks: body.networksView
        }
    }
}
