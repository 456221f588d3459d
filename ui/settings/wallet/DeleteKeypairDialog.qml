// Deleting a keypair and its accounts, with the password. A wrong password (`failed`,
// set by the page as the accounts module answers) keeps the dialog open and says so.
import QtQuick
import QtQuick.Templates as T
import "../../controls"

VDialog {
    id: deleteDialog
    objectName: "walletSettingsDeleteKeypairDialog"
    parent: T.Overlay.overlay
    // The wallet's accounts module.
    required property var accounts
    property string keyUid: ""
    property string keypairName: ""
    property bool failed: false

    function openFor(uid, name) {
        keyUid = uid
        keypairName = name
        passwordField.text = ""
        failed = false
        open()
    }
    function confirm() {
        if (passwordField.text === "" || !deleteDialog.accounts) return
        failed = false
        deleteDialog.accounts.deleteKeypair(keyUid, passwordField.text)
        passwordField.text = ""
        // The answer came before the call returned.
        if (failed) {
            passwordField.forceActiveFocus()
            return
        }
        close()
    }

    title: qsTr("Delete keypair")
    initialFocus: passwordField
    onClosed: passwordField.text = ""

    Column {
        spacing: Theme.spacing
        VLabel {
            objectName: "walletSettingsDeleteQuestion"
            width: passwordField.width
            text: qsTr("Delete %1 and its accounts? Enter your password to confirm.").arg(deleteDialog.keypairName)
        }
        VTextField {
            id: passwordField
            objectName: "walletSettingsDeletePasswordField"
            secret: true
            label: qsTr("Password")
            placeholderText: qsTr("Password")
            onAccepted: deleteDialog.confirm()
            onTextEdited: deleteDialog.failed = false
        }
        ErrorText {
            objectName: "walletSettingsDeleteError"
            width: passwordField.width
            text: deleteDialog.failed ? qsTr("Wrong password: the keypair was not deleted.") : ""
        }
        Row {
            spacing: Theme.spacing
            VButton {
                objectName: "walletSettingsDeleteConfirmButton"
                destructive: true
                enabled: passwordField.text !== ""
                text: qsTr("Delete")
                onClicked: deleteDialog.confirm()
            }
            VButton {
                objectName: "walletSettingsDeleteCancelButton"
                text: qsTr("Cancel")
                onClicked: deleteDialog.close()
            }
        }
    }
}
