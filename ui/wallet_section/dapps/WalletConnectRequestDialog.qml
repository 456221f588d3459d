// A dapp of a WalletConnect session asks for a signature: which dapp, which account,
// what it asks in words (a message, typed data, a transaction to sign or to send, the
// latter over the summary every send shows) and what is signed in full. Sign runs through the main window's signing dialog (the
// password, or the card); Reject (or Escape) refuses. Only an account the session was
// given signs, and a message only when its bytes are text: a binary message would be
// signed as other bytes than the dapp sent. Every text of the dapp shows as plain text, its
// control and formatting characters as visible marks (ShownText).
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import QtQuick.Layouts
import "../../controls"
import ".."
import "dapp_texts.js" as DappTexts
import "wallet_connect.js" as WalletConnect

VDialog {
    id: dialog
    // The networks' view, for the chains' names and currencies; null where there is none.
    required property WalletNetworksView networks
    // For the summary: the accounts' and saved addresses' views (the names of from and
    // to), the wallet section's view (values in the chosen currency) and the token
    // selector's (the price of the chain's currency).
    required property WalletAccountsView accountsView
    required property WalletSavedAddressesView savedAddresses
    required property WalletSectionView walletView
    required property WalletTokenSelectorView tokenSelector
    objectName: "wcRequestDialog"

    // walletSection.dappsConnectorController, walletSection.walletConnectController and
    // the main module's view.
    required property var connector
    property alias walletConnect: signing.walletConnect
    property alias mainModule: signing.mainModule
    // The session the request came in (WalletConnect.sessionOf), null while unknown.
    property var session: null
    property string topic: ""
    property string requestId: ""
    property var request: WalletConnect.requestOf({})
    property bool answered: false
    property bool sending: false
    property string failure: ""

    readonly property bool accountShared: WalletConnect.shares(session, request.address)
    readonly property string refusal: request.kind === "" ? qsTr("The wallet does not answer %1.").arg(ShownText.line(request.method))
        : !session ? qsTr("The session of this request is not known.")
        : !accountShared ? qsTr("The dapp was not given this account.")
        : request.kind === "message" && request.text === null ? qsTr("The message is not text and is not signed here.")
        : ""
    readonly property string asked: request.kind === "message" ? qsTr("Sign a message")
        : request.kind === "typedData" ? qsTr("Sign typed data")
        : request.kind === "sendTransaction" ? qsTr("Send a transaction")
        : request.kind === "signTransaction" ? qsTr("Sign a transaction (the dapp sends it)")
        : qsTr("Unknown request")

    function show(sessionTopic, id, requestJson) {
        topic = sessionTopic
        requestId = id
        request = WalletConnect.requestOf(DappTexts.parsed(requestJson))
        failure = ""
        answered = false
        sending = false
        open()
    }
    function signRequest() {
        if (signing.busy || sending || refusal !== "") return
        failure = ""
        const r = request
        if (r.kind === "message") signing.signMessage(r.address, r.text)
        else if (r.kind === "typedData") signing.signTypedData(r.address, r.payload, r.chainId, r.legacy)
        else if (r.kind === "sendTransaction") signing.sendTransaction(r.address, r.chainId, r.payload)
        else if (r.kind === "signTransaction") signing.signTransaction(r.address, r.chainId, r.payload)
    }
    function rejectRequest() {
        if (answered) return
        answered = true
        if (connector) connector.rejectWCSessionRequest(topic, requestId)
        close()
    }

    title: qsTr("%1 asks: %2").arg(session && session.name !== "" ? ShownText.line(session.name) : qsTr("A dapp")).arg(asked)
    initialFocus: refusal === "" ? signButton : rejectButton
    closePolicy: signing.busy || sending ? Popup.NoAutoClose : Popup.CloseOnEscape
    onClosed: if (!answered) rejectRequest()

    Connections {
        target: dialog.connector
        ignoreUnknownSignals: true
        function onWcSessionRequestAnswerDone(topic, requestId, accept, error) {
            if (!dialog.sending || topic !== dialog.topic || requestId !== dialog.requestId || !accept) return
            dialog.sending = false
            if (error !== "") {
                dialog.failure = qsTr("The dapp could not be answered: %1").arg(error)
                return
            }
            dialog.answered = true
            dialog.close()
        }
        // The dapp ended the session: nothing is left to answer.
        function onWcSessionDelete(topic, dappUrl) {
            if (topic !== dialog.topic || !dialog.visible || signing.busy) return
            dialog.answered = true
            dialog.close()
        }
    }
    NetworkNames { id: networkNames; networks: dialog.networks }

    ColumnLayout {
        objectName: "wcRequestContent"
        // The request this dialog answers, for tests that find the dialog by its content.
        readonly property string requestId: dialog.requestId
        spacing: Theme.spacing
        width: Math.min(Math.max(Theme.fieldWidth + 80, buttons.implicitWidth),
                        dialog.parent ? dialog.parent.width - 4 * Theme.padding : Theme.fieldWidth)

        DappSigning {
            id: signing
            visible: false
            topic: dialog.topic
            requestId: dialog.requestId
            onDone: function(data) {
                if (data === "") {
                    dialog.failure = qsTr("Nothing was signed.")
                    return
                }
                dialog.sending = true
                dialog.connector.approveWCSessionRequest(dialog.topic, dialog.requestId, data)
            }
        }
        VLabel {
            objectName: "wcRequestDappUrl"
            text: ShownText.line(dialog.session ? dialog.session.url : dialog.request.origin)
            color: Theme.mutedText
            wrapMode: Text.WrapAnywhere
            Layout.fillWidth: true
        }
        VLabel {
            objectName: "wcRequestAsked"
            text: dialog.asked
            font.bold: true
            Layout.fillWidth: true
        }
        DappTransactionSummary {
            objectName: "wcRequestSummary"
            // What the dapp leaves to the wallet (gas, fees) is estimated, so that the fee
            // and the total read as figures.
            walletConnect: dialog.walletConnect
            estimateTopic: dialog.topic
            networks: dialog.networks
            accountsView: dialog.accountsView
            savedAddresses: dialog.savedAddresses
            walletView: dialog.walletView
            tokenSelector: dialog.tokenSelector
            visible: dialog.request.kind === "sendTransaction" || dialog.request.kind === "signTransaction"
            namePrefix: "wcSummary"
            Layout.fillWidth: true
            tx: visible ? DappTexts.parsed(dialog.request.payload) : ({})
            chainId: dialog.request.chainId
        }
        VLabel {
            objectName: "wcRequestAccount"
            text: qsTr("Account: %1").arg(ShownText.line(dialog.request.address))
            wrapMode: Text.WrapAnywhere
            Layout.fillWidth: true
        }
        VLabel {
            objectName: "wcRequestChain"
            visible: dialog.request.chainId > 0
            text: qsTr("Chain: %1").arg(networkNames.name(dialog.request.chainId))
            Layout.fillWidth: true
        }
        VLabel {
            visible: messageText.visible
            text: dialog.request.kind === "typedData" ? qsTr("For") : qsTr("The message reads")
            color: Theme.mutedText
        }
        VLabel {
            id: messageText
            objectName: "wcRequestText"
            visible: dialog.request.kind === "message" || dialog.request.kind === "typedData"
            text: dialog.request.kind === "typedData"
                  ? qsTr("%1 (%2)").arg(ShownText.line(dialog.request.text || qsTr("no domain name")))
                                   .arg(ShownText.line(dialog.request.primaryType || ""))
                  : dialog.request.text === null ? qsTr("(not text)") : ShownText.lines(dialog.request.text)
            wrapMode: Text.WrapAnywhere
            Layout.fillWidth: true
        }
        VLabel { text: qsTr("Signed in full"); color: Theme.mutedText }
        ScrollView {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(180, fullText.implicitHeight + Theme.spacing)
            clip: true
            TextArea {
                id: fullText
                objectName: "wcRequestFull"
                readOnly: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.WrapAnywhere
                text: ShownText.lines(dialog.request.full)
                color: Theme.text
                selectByMouse: true
                activeFocusOnTab: true
                Accessible.name: qsTr("What is signed, in full")
                background: Rectangle { color: Theme.background; radius: Theme.radius / 2 }
            }
        }
        ErrorText {
            objectName: "wcRequestRefusal"
            text: dialog.refusal
            Layout.fillWidth: true
        }
        ErrorText {
            objectName: "wcRequestError"
            text: dialog.failure
            Layout.fillWidth: true
        }
        RowLayout {
            id: buttons
            spacing: Theme.spacing
            Layout.alignment: Qt.AlignRight
            VButton {
                id: rejectButton
                objectName: "wcRequestReject"
                text: qsTr("Reject")
                enabled: !signing.busy && !dialog.sending
                onClicked: dialog.rejectRequest()
            }
            VButton {
                id: signButton
                objectName: "wcRequestSign"
                text: signing.busy || dialog.sending ? qsTr("Signing…")
                      : dialog.request.kind === "sendTransaction" ? qsTr("Sign and send") : qsTr("Sign")
                primary: true
                enabled: !signing.busy && !dialog.sending && dialog.refusal === ""
                onClicked: dialog.signRequest()
            }
        }
    }
}
