// Deletes an account once the user's password authorises it. A password the backend
// refuses leaves the account in place and says so under the field; the dialog closes
// once the account is gone. Escape or Cancel closes without a change.
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import "../controls"

VDialog {
    id: dialog
    objectName: "accountDeleteDialog"

    // The accounts view (walletSectionAccounts).
    property WalletAccountsView accountsView: null
    property string address: ""
    property string accountName: ""

    function openFor(accountAddress, name) {
        address = accountAddress
        accountName = name
        passwordField.text = ""
        error.text = ""
        open()
    }
    function confirm() {
        if (passwordField.text === "" || !accountsView) return
        accountsView.deleteAccount(address, passwordField.text)
        passwordField.text = ""
        // The deletion is answered before the call returns: an account the service
        // still holds was not deleted.
        if (accountsView.getWalletAccountAsJson(address) !== "null") {
            error.text = qsTr("Wrong password: the account was not deleted.")
            passwordField.forceActiveFocus()
            return
        }
        close()
    }

    title: qsTr("Delete account")
    initialFocus: passwordField
    onClosed: passwordField.text = ""

    Column {
        spacing: Theme.spacing

        VLabel {
            objectName: "accountDeleteQuestion"
            width: passwordField.width
            text: qsTr("Delete %1? Enter your password to confirm.").arg(dialog.accountName)
        }
        VTextField {
            id: passwordField
            objectName: "accountPasswordField"
            secret: true
            label: qsTr("Password")
            placeholderText: qsTr("Password")
            onAccepted: dialog.confirm()
            onTextEdited: error.text = ""
        }
        ErrorText {
            id: error
            objectName: "accountDeleteError"
            width: passwordField.width
        }
        Row {
            spacing: Theme.spacing
            VButton {
                objectName: "accountDeleteConfirmButton"
                destructive: true
                text: qsTr("Delete")
                enabled: passwordField.text !== ""
                onClicked: dialog.confirm()
            }
            VButton {
                objectName: "accountDeleteCancelButton"
                text: qsTr("Cancel")
                onClicked: dialog.close()
            }
        }
    }
}
