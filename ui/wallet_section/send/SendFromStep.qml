// The send form's first step: the account that pays, one button per account that can
// sign (watched accounts cannot). nameOf(address) is an account's name, for the review.
import QtQuick
import QtQuick.Layouts
import "../../controls"

ColumnLayout {
    id: step

    // The send form (SendView), whose sender and views this step reads.
    required property var form

    function nameOf(address) { return names.nameOf(address) }

    AccountNames { id: names; accountsView: step.form.accountsView }

    spacing: Theme.spacing / 2

    VLabel { text: qsTr("1. From"); font.bold: true }
    Flow {
        objectName: "sendFromAccounts"
        Layout.fillWidth: true
        spacing: Theme.spacing / 2
        Repeater {
            id: accounts
            model: step.form.accountsView ? step.form.accountsView.accounts : null
            delegate: VButton {
                required property string name
                required property string address
                required property string walletType
                objectName: "sendFromAccount_" + address
                visible: walletType !== "watch"
                text: name
                compact: true
                primary: step.form.sender === address
                Accessible.name: qsTr("Send from %1").arg(name)
                onClicked: step.form.chooseSender(address)
            }
        }
    }
}
