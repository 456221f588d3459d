// A dapp asks to send a transaction: the dapp, the chain and the transaction's sender,
// recipient and value (in ether) as plain text. Send signs it through the main window's
// signing dialog and answers the dapp with the sent transaction's hash; Reject (or
// Escape) refuses the request.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import "../../controls"
import "dapp_texts.js" as DappTexts

VDialog {
    id: dialog
    objectName: "dappTransactionRequestDialog"

    property var controller: null
    property alias walletConnect: signing.walletConnect
    property alias mainModule: signing.mainModule
    property string requestId: ""
    property var request: ({})
    readonly property var tx: DappTexts.parsed(request.txArgs)
    // The value in ether when it reads as an amount, else as the dapp wrote it.
    readonly property string valueText: {
        const raw = String(tx.value || "0x0")
        const ether = DappTexts.etherValue(raw, typeof globalUtils !== "undefined" && !!globalUtils
                                                ? function(wei) { return globalUtils.wei2Eth(wei, 18) } : null)
        return ether !== "" ? qsTr("%1 ETH").arg(ether) : raw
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
        if (signing.busy) return
        failure = ""
        signing.sendTransaction(String(tx.from || ""), Number(request.chainId || 0), String(request.txArgs || ""))
    }
    function rejectRequest() {
        if (answered) return
        answered = true
        if (controller) controller.rejectTransaction(signing.topic, requestId)
        close()
    }

    title: qsTr("Transaction requested by %1").arg(request.name || request.url || qsTr("a dapp"))
    initialFocus: sendButton
    closePolicy: signing.busy ? Popup.NoAutoClose : Popup.CloseOnEscape
    onClosed: if (!answered) rejectRequest()

    ColumnLayout {
        objectName: "dappTransactionContent"
        // The request this dialog answers, for tests that find the dialog by its content.
        readonly property string requestId: dialog.requestId
        spacing: Theme.spacing
        width: Theme.fieldWidth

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
        VLabel {
            objectName: "dappTransactionUrl"
            text: dialog.request.url || ""
            color: Theme.mutedText
            Layout.fillWidth: true
        }
        GridLayout {
            columns: 2
            columnSpacing: Theme.spacing
            Layout.fillWidth: true
            VLabel { text: qsTr("Chain") }
            VLabel { objectName: "dappTransactionChain"; text: String(dialog.request.chainId || ""); Layout.fillWidth: true }
            VLabel { text: qsTr("From") }
            VLabel { objectName: "dappTransactionFrom"; text: String(dialog.tx.from || ""); wrapMode: Text.WrapAnywhere; Layout.fillWidth: true }
            VLabel { text: qsTr("To") }
            VLabel { objectName: "dappTransactionTo"; text: String(dialog.tx.to || ""); wrapMode: Text.WrapAnywhere; Layout.fillWidth: true }
            VLabel { text: qsTr("Value") }
            VLabel { objectName: "dappTransactionValue"; text: dialog.valueText; wrapMode: Text.WrapAnywhere; Layout.fillWidth: true }
        }
        ErrorText {
            objectName: "dappTransactionError"
            text: dialog.failure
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
                enabled: !signing.busy && String(dialog.tx.from || "") !== ""
                onClicked: dialog.sendRequest()
            }
        }
    }
}
