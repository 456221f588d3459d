// The send form's fourth step: the amount in the asset, its value in the chosen currency
// as it is typed, and Max: the balance on the route's chain less the fee when the asset
// is the chain's own currency, the whole balance for any other token.
import QtQuick
import QtQuick.Layouts
import Veltrix.Chat
import "../../controls"

ColumnLayout {
    id: step

    // The send form (SendView): the asset, its price and the amount's base units.
    required property var form
    readonly property alias field: amountField

    spacing: Theme.spacing / 2

    VLabel { text: qsTr("4. Amount"); font.bold: true }
    RowLayout {
        spacing: Theme.spacing / 2
        Layout.fillWidth: true
        VTextField {
            id: amountField
            objectName: "sendAmountField"
            label: qsTr("Amount")
            placeholderText: step.form.assetSymbol !== "" ? qsTr("Amount in %1").arg(step.form.assetSymbol) : qsTr("Amount")
            onTextEdited: step.form.amountEdited()
        }
        VButton {
            objectName: "sendMaxButton"
            text: qsTr("Max")
            compact: true
            enabled: step.form.assetKey !== "" && step.form.statusKind !== "sending"
            Accessible.name: qsTr("Send the most the balance allows")
            onClicked: step.form.useMax()
        }
    }
    VLabel {
        objectName: "sendAmountValue"
        visible: text !== ""
        Layout.fillWidth: true
        text: step.form.amountValueText
        color: Theme.mutedText
    }
    ErrorText {
        objectName: "sendAmountError"
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: amountField.text.trim() !== "" && step.form.amountInBase === ""
              ? qsTr("Not an amount of %1: digits, with at most %2 after the point").arg(step.form.assetSymbol).arg(step.form.assetDecimals)
              : ""
    }
}
