// What a transaction does, read before it is signed: from (name and address), to (name
// when known, and the address), the amount in the token and in the currency, the
// network, the fee (also in the currency) and the total. The send form's review, its
// password step and the dapps' transaction dialog show this same summary. Names come
// from the user, contacts or dapps and are shown as plain text through ShownText.
import QtQuick
import QtQuick.Layouts
import Veltrix.Chat
import "../../controls"

GridLayout {
    id: summary

    // The objectName of each value is this prefix and the row's name ("From", "To"...).
    property string namePrefix: "summary"
    property string fromName: ""
    property string fromAddress: ""
    property string toName: ""
    property string toAddress: ""
    property string amountText: ""
    property string amountValueText: ""
    property string networkText: ""
    property string feeText: ""
    property string feeValueText: ""
    property string totalText: ""

    function withValue(text, value) {
        return value !== "" ? qsTr("%1 (%2)").arg(text).arg(value) : text
    }
    function named(name, address) {
        return name !== "" ? qsTr("%1\n%2").arg(ShownText.line(name)).arg(address) : address
    }

    columns: 2
    columnSpacing: Theme.spacing
    rowSpacing: Theme.spacing / 4
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTr("Transaction summary")

    VLabel { text: qsTr("From"); color: Theme.mutedText; Layout.alignment: Qt.AlignTop }
    VLabel {
        objectName: summary.namePrefix + "From"
        text: summary.named(summary.fromName, summary.fromAddress)
        wrapMode: Text.WrapAnywhere
        Layout.fillWidth: true
    }
    VLabel { text: qsTr("To"); color: Theme.mutedText; Layout.alignment: Qt.AlignTop }
    VLabel {
        objectName: summary.namePrefix + "To"
        text: summary.named(summary.toName, summary.toAddress)
        wrapMode: Text.WrapAnywhere
        Layout.fillWidth: true
    }
    VLabel { text: qsTr("Amount"); color: Theme.mutedText }
    VLabel {
        objectName: summary.namePrefix + "Amount"
        text: summary.withValue(summary.amountText, summary.amountValueText)
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    VLabel { text: qsTr("Network"); color: Theme.mutedText }
    VLabel {
        objectName: summary.namePrefix + "Network"
        text: summary.networkText
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    VLabel { text: qsTr("Fee"); color: Theme.mutedText }
    VLabel {
        objectName: summary.namePrefix + "Fee"
        text: summary.withValue(summary.feeText, summary.feeValueText)
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    VLabel { text: qsTr("Total"); color: Theme.mutedText; font.bold: true }
    VLabel {
        objectName: summary.namePrefix + "Total"
        text: summary.totalText
        font.bold: true
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
}
