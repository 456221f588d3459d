// What WalletConnect dapps ask, answered in dialogs over whatever the window shows: a
// session proposal (approve with an account and chains, or reject) and the requests of
// a session (sign, or reject), one at a time in the order they came. The sessions are
// listed again whenever one may have come or gone, so that a request shows its dapp.
import QtQuick
import Veltrix.Chat
import "../../controls"
import "dapp_texts.js" as DappTexts
import "wallet_connect.js" as WalletConnect

Item {
    id: root

    // walletSection.dappsConnectorController and walletSection.walletConnectController,
    // the main module's view, and the wallet's accounts model.
    required property var connector
    required property var walletConnect
    required property MainModuleView mainModule
    required property var accounts
    required property WalletNetworksView networks
    // The views the transaction summary names accounts and writes values with.
    required property WalletAccountsView accountsView
    required property WalletSavedAddressesView savedAddresses
    required property WalletSectionView walletView
    required property WalletTokenSelectorView tokenSelector

    property var sessions: []
    // Requests waiting for the dialog, oldest first: {topic, requestId, requestJson}.
    property var queue: []

    function reload() {
        if (connector) connector.getWCActiveSessions(Math.floor(Date.now() / 1000))
    }
    function sessionOf(topic) {
        for (let i = 0; i < sessions.length; ++i)
            if (sessions[i].topic === topic) return sessions[i]
        return null
    }
    function showNext() {
        if (queue.length === 0) return
        const dialog = requestDialog.popup()
        if (dialog.visible) return
        const next = queue[0]
        queue = queue.slice(1)
        dialog.show(next.topic, next.requestId, next.requestJson)
    }

    Component.onCompleted: reload()
    onConnectorChanged: reload()

    Connections {
        target: root.connector
        ignoreUnknownSignals: true
        function onWcSessionProposal(requestId, uri, proposal) { proposalDialog.popup().show(requestId, proposal) }
        function onWcSessionRequest(topic, requestId, requestJson) {
            if (!root.sessionOf(topic)) root.reload()
            root.queue = root.queue.concat([{ topic: topic, requestId: requestId, requestJson: requestJson }])
            root.showNext()
        }
        function onWcGetActiveSessionsDone(sessionsJson, error) {
            if (error === "") root.sessions = WalletConnect.sessionsOf(DappTexts.parsed(sessionsJson))
        }
        function onWcApproveSessionDone(proposalId, sessionJson, error) { if (error === "") root.reload() }
        function onWcDisconnectSessionDone(topic, dappUrl, error) { root.reload() }
        function onWcSessionDelete(topic, dappUrl) { root.reload() }
    }

    LazyPopup {
        id: proposalDialog
        sourceComponent: WalletConnectProposalDialog {
            parent: root.parent
            connector: root.connector
            accounts: root.accounts
            networks: root.networks
        }
    }
    LazyPopup {
        id: requestDialog
        sourceComponent: WalletConnectRequestDialog {
            parent: root.parent
            connector: root.connector
            walletConnect: root.walletConnect
            mainModule: root.mainModule
            networks: root.networks
            accountsView: root.accountsView
            savedAddresses: root.savedAddresses
            walletView: root.walletView
            tokenSelector: root.tokenSelector
            session: root.sessionOf(topic)
            // The next request once this one is answered.
            onClosed: Qt.callLater(root.showNext)
        }
    }
}
