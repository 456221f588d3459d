// A dapp asks to send a transaction: the summary every send shows before it is signed
// (from and to with their names, the amount in the chain's own currency and in the
// chosen one, the network, the most it may pay in fees, the wallet's figure where the
// dapp leaves the gas or the fees to it, and the total with the fee), then the dapp, the
// chain by its name and the rest of what is signed: whether it calls or creates a
// contract, its data (size, first bytes, method selector), the gas limit, the fees per
// gas and the nonce, as plain text with the dapp's own texts shown by ShownText. A
// request whose transaction is no JSON object, one from another account than the dapp
// was given, and one with a quantity that is no hex quantity or data that is no hex
// bytes are refused: Send stays disabled. Send signs it through the main window's
// signing dialog and answers the dapp with the sent transaction's hash; Reject (or
// Escape) refuses the request.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Veltrix.Chat
import "../../controls"
import ".."
import "dapp_texts.js" as DappTexts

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
    objectName: "dappTransactionRequestDialog"

    property var controller: null
    property alias walletConnect: signing.walletConnect
    property alias mainModule: signing.mainModule
    property string requestId: ""
    property var request: ({})
    // The transaction's fields, {} when the request holds none (its text is no JSON object).
    readonly property var sent: DappTexts.transactionOf(request.txArgs)
    readonly property bool holdsTransaction: sent !== null
    readonly property var tx: sent !== null ? sent : ({})
    readonly property bool accountGiven: String(tx.from || "").toLowerCase() === String(request.sharedAccount || "").toLowerCase()
    // The first field that does not read ("" when all do), and what the dialog says of it.
    readonly property string badField: DappTexts.badField(tx)
    readonly property string fieldError: !holdsTransaction ? qsTr("The request holds no transaction")
                                         : String(tx.from || "") !== "" && !accountGiven ? qsTr("The dapp was not given this account.")
                                         : badField === "" ? ""
                                         : badField === "data" ? qsTr("The transaction's data is not hex bytes; it cannot be sent.")
                                         : qsTr("The transaction's %1 is not a hex quantity; it cannot be sent.").arg(badField)
    readonly property var callData: DappTexts.dataFacts(tx)
    readonly property bool createsContract: String(tx.to || "") === ""
    readonly property string kindText: createsContract ? qsTr("This transaction creates a contract.")
                                       : callData.size > 0 ? qsTr("This transaction calls a contract.")
                                       : qsTr("This transaction sends %1; it calls no contract.")
                                             .arg(networkNames.nativeSymbol(Number(request.chainId || 0)) || qsTr("the chain's own currency"))
    // A quantity field in decimal, or in gwei; a field the dapp left out is set by the wallet.
    function decimalOf(name) {
        const raw = tx[name]
        if (raw === undefined || raw === null) return qsTr("Set by the wallet")
        if (!DappTexts.isQuantity(raw)) return ShownText.line(String(raw))
        return WalletText.plainUnits(raw, 0)
    }
    function gweiOf(name) {
        const raw = tx[name]
        const gwei = DappTexts.etherValue(raw, function(wei) { return WalletText.plainUnits(wei, 9) })
        return gwei !== "" ? qsTr("%1 gwei").arg(gwei) : ShownText.line(String(raw))
    }
    readonly property string gasText: decimalOf(tx.gas !== undefined ? "gas" : "gasLimit")
    readonly property string feeText: {
        if (tx.maxFeePerGas !== undefined) {
            const tip = tx.maxPriorityFeePerGas !== undefined ? gweiOf("maxPriorityFeePerGas") : qsTr("set by the wallet")
            return qsTr("at most %1 per gas, tip %2").arg(gweiOf("maxFeePerGas")).arg(tip)
        }
        if (tx.gasPrice !== undefined) return qsTr("%1 per gas").arg(gweiOf("gasPrice"))
        return qsTr("Set by the wallet")
    }
    property bool answered: false
    property string failure: ""

    function show(id, payload) {
        requestId = id
        request = DappTexts.parsed(payload)
        failure = ""
        answered = false
        open()
    }
    function sendRequest() {
        if (signing.busy || fieldError !== "" || String(tx.from || "") === "") return
        failure = ""
        signing.sendTransaction(String(tx.from || ""), Number(request.chainId || 0), String(request.txArgs || ""))
    }
    function rejectRequest() {
        if (answered) return
        answered = true
        if (controller) controller.rejectTransaction(signing.topic, requestId)
        close()
    }

    title: qsTr("Transaction requested by %1").arg(ShownText.line(request.name || request.url || qsTr("a dapp")))
    // A field's width, or what a narrow window leaves: the content (its buttons too) never
    // reaches past the dialog's edge.
    contentWidth: Math.min(Theme.fieldWidth, parent ? parent.width - 2 * Theme.padding - leftPadding - rightPadding : Theme.fieldWidth)
    initialFocus: sendButton
    closePolicy: signing.busy ? Popup.NoAutoClose : Popup.CloseOnEscape
    onClosed: if (!answered) rejectRequest()

    NetworkNames { id: networkNames; networks: dialog.networks }

    ColumnLayout {
        objectName: "dappTransactionContent"
        // The request this dialog answers, for tests that find the dialog by its content.
        readonly property string requestId: dialog.requestId
        spacing: Theme.spacing
        width: dialog.availableWidth

        DappSigning {
            id: signing
            visible: false
            requestId: dialog.requestId
            onDone: function(data) {
                if (data === "") {
                    dialog.failure = qsTr("The transaction was not sent.")
                    return
                }
                dialog.answered = true
                if (dialog.controller && dialog.controller.approveTransaction(signing.topic, dialog.requestId, data))
                    dialog.close()
                else
                    dialog.failure = qsTr("The transaction went out, but the dapp could not be told.")
            }
        }
        DappTransactionSummary {
            objectName: "dappTransactionSummary"
            visible: dialog.holdsTransaction
            walletConnect: dialog.walletConnect
            estimateTopic: "dapp-connector-" + dialog.requestId
            networks: dialog.networks
            accountsView: dialog.accountsView
            savedAddresses: dialog.savedAddresses
            walletView: dialog.walletView
            tokenSelector: dialog.tokenSelector
            namePrefix: "dappSummary"
            Layout.fillWidth: true
            tx: dialog.tx
            chainId: Number(dialog.request.chainId || 0)
        }
        VLabel {
            objectName: "dappTransactionUrl"
            text: ShownText.line(dialog.request.url || "")
            color: Theme.mutedText
            wrapMode: Text.WrapAnywhere
            Layout.fillWidth: true
        }
        VLabel {
            objectName: "dappTransactionKind"
            visible: dialog.holdsTransaction
            text: dialog.kindText
            font.bold: true
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        GridLayout {
            visible: dialog.holdsTransaction
            columns: 2
            columnSpacing: Theme.spacing
            Layout.fillWidth: true
            VLabel { text: qsTr("Chain") }
            VLabel {
                objectName: "dappTransactionChain"
                text: networkNames.name(Number(dialog.request.chainId || 0))
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            VLabel { text: qsTr("Data") }
            VLabel {
                objectName: "dappTransactionDataSize"
                readonly property string size: dialog.callData.size === 1 ? qsTr("1 byte") : qsTr("%1 bytes").arg(dialog.callData.size)
                text: dialog.callData.size === 0 ? qsTr("None")
                      : dialog.callData.selector !== "" ? qsTr("%1, method %2").arg(size).arg(dialog.callData.selector)
                      : size
                wrapMode: Text.WrapAnywhere
                Layout.fillWidth: true
            }
            VLabel { text: qsTr("Gas limit") }
            VLabel { objectName: "dappTransactionGas"; text: dialog.gasText; wrapMode: Text.WrapAnywhere; Layout.fillWidth: true }
            VLabel { text: qsTr("Fees") }
            VLabel { objectName: "dappTransactionFees"; text: dialog.feeText; wrapMode: Text.Wrap; Layout.fillWidth: true }
            VLabel { text: qsTr("Nonce") }
            VLabel { objectName: "dappTransactionNonce"; text: dialog.decimalOf("nonce"); wrapMode: Text.WrapAnywhere; Layout.fillWidth: true }
        }
        VLabel {
            objectName: "dappTransactionData"
            visible: dialog.callData.size > 0
            text: dialog.callData.head
            font.family: "monospace"
            color: Theme.mutedText
            wrapMode: Text.WrapAnywhere
            Layout.fillWidth: true
            Accessible.name: qsTr("First bytes of the data: %1").arg(text)
        }
        ErrorText {
            objectName: "dappTransactionError"
            text: dialog.fieldError !== "" ? dialog.fieldError : dialog.failure
            Layout.fillWidth: true
        }
        RowLayout {
            spacing: Theme.spacing
            Layout.alignment: Qt.AlignRight
            VButton {
                objectName: "dappTransactionReject"
                text: qsTr("Reject")
                enabled: !signing.busy
                onClicked: dialog.rejectRequest()
            }
            VButton {
                id: sendButton
                objectName: "dappTransactionApprove"
                text: signing.busy ? qsTr("Sending…") : qsTr("Send")
                primary: true
                enabled: !signing.busy && String(dialog.tx.from || "") !== "" && dialog.fieldError === ""
                onClicked: dialog.sendRequest()
            }
        }
    }
}
