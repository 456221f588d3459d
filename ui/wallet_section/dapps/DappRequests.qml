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

    ConnectRequestDialog {
        id: connectDialog
        parent: root.parent
        controller: root.dappsConnector
        accounts: root.walletAccounts
    }
    SignRequestDialog {
        id: signDialog
        parent: root.parent
        controller: root.dappsConnector
        walletConnect: root.walletConnect
        mainModule: root.mainModule
    }
    TransactionRequestDialog {
        id: transactionDialog
        parent: root.parent
        controller: root.dappsConnector
        walletConnect: root.walletConnect
        mainModule: root.mainModule
    }
    Connections {
        target: root.dappsConnector
        ignoreUnknownSignals: true
        function onConnectRequested(requestId, payload) { connectDialog.show(requestId, payload) }
        function onSign(requestId, payload) { signDialog.show(requestId, payload) }
        function onSendTransaction(requestId, payload) { transactionDialog.show(requestId, payload) }
    }
}
