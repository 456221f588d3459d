// The send form's last step: the review of what the send does (TransactionSummary), the
// total, Send (which asks for the password over the same summary) and the send's status.
import QtQuick
import QtQuick.Layouts
import Veltrix.Chat
import "../../controls"

ColumnLayout {
    id: step

    // The send form (SendView): its summary, its route result and its status.
    required property var form

    spacing: Theme.spacing / 2

    VLabel { text: qsTr("6. Review"); font.bold: true }
    TransactionSummary {
        objectName: "sendReview"
        visible: step.form.canConfirm
        namePrefix: "sendReview"
        Layout.fillWidth: true
        fromName: step.form.summary.fromName
        fromAddress: step.form.summary.fromAddress
        toName: step.form.summary.toName
        toAddress: step.form.summary.toAddress
        amountText: step.form.summary.amountText
        amountValueText: step.form.summary.amountValueText
        networkText: step.form.summary.networkText
        feeText: step.form.summary.feeText
        feeValueText: step.form.summary.feeValueText
        totalText: step.form.summary.totalText
    }
    VLabel {
        objectName: "sendTotal"
        // The fee in wei of the routes shown, as the review's Fee line writes it.
        readonly property bool known: !!step.form.estimate && step.form.amountInBase !== "" && step.form.feeWei !== ""
        visible: known
        text: known
              ? qsTr("Total: %1 + %2 in fees").arg(WalletText.tokens(step.form.amountInBase, step.form.assetDecimals,
                                                                       step.form.assetSymbol))
                    .arg(WalletText.fee(step.form.feeWei, step.form.nativeSymbol))
              : ""
    }
    VButton {
        objectName: "sendConfirmButton"
        primary: true
        text: qsTr("Send")
        enabled: step.form.canConfirm
        Accessible.name: qsTr("Confirm and send")
        onClicked: step.form.confirm()
    }
    VLabel {
        objectName: "sendStatus"
        visible: step.form.status !== ""
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: step.form.status
        color: step.form.statusKind === "failed" ? Theme.danger : Theme.text
        Accessible.role: Accessible.StatusBar
    }
}
