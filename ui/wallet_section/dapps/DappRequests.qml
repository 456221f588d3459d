// A dapp's connect, sign and transaction requests, and WalletConnect's proposals and
// session requests, answered in their dialogs over whatever the window shows: the main
// view keeps this while the wallet section exists, so that a request is not lost while
// another section is open.
import QtQuick
import Veltrix.Chat
import "../../controls"

Item {
    id: root
    // The networks' view, for the chains' names and currencies; null where there is none.
    property WalletNetworksView networks: null

    // The wallet section's view (QML: walletSection) and the main module's view.
    property WalletSectionView walletSection: null
    property MainModuleView mainModule: null
    readonly property var dappsConnector: walletSection ? walletSection.dappsConnectorController : null
    readonly property var walletConnect: walletSection ? walletSection.walletConnectController : null
    // The wallet's accounts view, whose accounts a dapp may be offered and whose names
    // the transaction summaries show, the saved addresses' view (the names of
    // recipients) and the token selector's (the price of a chain's currency).
    property WalletAccountsView accountsView: null
    property WalletSavedAddressesView savedAddresses: null
    property WalletTokenSelectorView tokenSelector: null
    readonly property var walletAccounts: accountsView ? accountsView.accounts : null

    // Each dialog is made at its first request and kept: most sessions see none, and the
    // logged-in window need not make three dialogs before its first frame.
    LazyPopup {
        id: connectDialog
        sourceComponent: ConnectRequestDialog {
            parent: root.parent
            controller: root.dappsConnector
            accounts: root.walletAccounts
        }
    }
    LazyPopup {
        id: signDialog
        sourceComponent: SignRequestDialog {
            parent: root.parent
            networks: root.networks
            controller: root.dappsConnector
            walletConnect: root.walletConnect
            mainModule: root.mainModule
        }
    }
    LazyPopup {
        id: transactionDialog
        sourceComponent: TransactionRequestDialog {
            parent: root.parent
            controller: root.dappsConnector
            networks: root.networks
            accountsView: root.accountsView
            savedAddresses: root.savedAddresses
            walletView: root.walletSection
            tokenSelector: root.tokenSelector
            walletConnect: root.walletConnect
            mainModule: root.mainModule
        }
    }
    WalletConnectRequests {
        anchors.fill: parent
        connector: root.dappsConnector
        walletConnect: root.walletConnect
        mainModule: root.mainModule
        accounts: root.walletAccounts
        networks: root.networks
        accountsView: root.accountsView
        savedAddresses: root.savedAddresses
        walletView: root.walletSection
        tokenSelector: root.tokenSelector
    }
    Connections {
        target: root.dappsConnector
        ignoreUnknownSignals: true
        function onConnectRequested(requestId, payload) { connectDialog.popup().show(requestId, payload) }
        function onSign(requestId, payload) { signDialog.popup().show(requestId, payload) }
        function onSendTransaction(requestId, payload) { transactionDialog.popup().show(requestId, payload) }
    }
}
