// A dapp's connect, sign and transaction requests, answered in their dialogs over
// whatever the window shows: the main view keeps this while the wallet section exists,
// so that a request is not lost while another section is open.
import QtQuick

Item {
    id: root

    // The wallet section's view (QML: walletSection) and the main module's view.
    property var walletSection: null
    property var mainModule: null
    readonly property var dappsConnector: walletSection ? walletSection.dappsConnectorController : null
    readonly property var walletConnect: walletSection ? walletSection.walletConnectController : null
    readonly property var walletAccounts: typeof walletSectionAccounts !== "undefined" && walletSectionAccounts
                                          ? walletSectionAccounts.accounts : null

    // Each dialog is made at its first request and kept: most sessions see none, and the
    // logged-in window need not make three dialogs before its first frame.
    function dialogOf(loader) {
        loader.active = true
        return loader.item
    }
    Loader {
        id: connectDialog
        active: false
        sourceComponent: ConnectRequestDialog {
            parent: root.parent
            controller: root.dappsConnector
            accounts: root.walletAccounts
        }
    }
    Loader {
        id: signDialog
        active: false
        sourceComponent: SignRequestDialog {
            parent: root.parent
            controller: root.dappsConnector
            walletConnect: root.walletConnect
            mainModule: root.mainModule
        }
    }
    Loader {
        id: transactionDialog
        active: false
        sourceComponent: TransactionRequestDialog {
            parent: root.parent
            controller: root.dappsConnector
            walletConnect: root.walletConnect
            mainModule: root.mainModule
        }
    }
    Connections {
        target: root.dappsConnector
        ignoreUnknownSignals: true
        function onConnectRequested(requestId, payload) { root.dialogOf(connectDialog).show(requestId, payload) }
        function onSign(requestId, payload) { root.dialogOf(signDialog).show(requestId, payload) }
        function onSendTransaction(requestId, payload) { root.dialogOf(transactionDialog).show(requestId, payload) }
    }
}
