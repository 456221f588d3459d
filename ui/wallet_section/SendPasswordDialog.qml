// Asks for the profile's password to sign one transaction hash of a send, under what the
// send does when the form gives its summary (from, to, amount, network, fee, total). A password
// the backend refuses says so under the field and signs nothing; Cancel or Escape
// cancels the send.
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import "../controls"
import "send"

VDialog {
    id: dialog
    objectName: "sendPasswordDialog"

    // The main module's view, whose signing module signs with the password.
    property MainModuleView mainModule: null
    property string hash: ""
    property string address: ""
    // The send's summary (TransactionSummary's fields), or null.
    property var summary: null
    property bool answered: false

    signal signed(string signature)
    signal cancelled()

    function openForSigning() {
        answered = false
        passwordField.text = ""
        error.text = ""
        open()
    }
    function confirm() {
        if (passwordField.text === "" || !mainModule) return
        if (!mainModule.signingModule) mainModule.prepareSigningModule()
        const signer = mainModule.signingModule
        const signature = signer ? signer.signMessage(address, passwordField.text, hash) : ""
        passwordField.text = ""
        if (signature === "") {
            error.text = qsTr("Wrong password: nothing was sent.")
            passwordField.forceActiveFocus()
            return
        }
        answered = true
        close()
        signed(signature)
    }

    title: qsTr("Confirm the send")
    initialFocus: passwordField
    onClosed: {
        passwordField.text = ""
        if (!answered) {
            answered = true
            cancelled()
        }
    }

    Column {
        spacing: Theme.spacing

        TransactionSummary {
            objectName: "sendPasswordSummary"
            visible: !!dialog.summary
            width: Math.max(passwordField.width, implicitWidth)
            namePrefix: "sendPasswordSummary"
            fromName: dialog.summary ? dialog.summary.fromName : ""
            fromAddress: dialog.summary ? dialog.summary.fromAddress : ""
            toName: dialog.summary ? dialog.summary.toName : ""
            toAddress: dialog.summary ? dialog.summary.toAddress : ""
            amountText: dialog.summary ? dialog.summary.amountText : ""
            amountValueText: dialog.summary ? dialog.summary.amountValueText : ""
            networkText: dialog.summary ? dialog.summary.networkText : ""
            feeText: dialog.summary ? dialog.summary.feeText : ""
            feeValueText: dialog.summary ? dialog.summary.feeValueText : ""
            totalText: dialog.summary ? dialog.summary.totalText : ""
        }
        VLabel {
            width: passwordField.width
            text: qsTr("Enter your password to sign and send.")
        }
        VTextField {
            id: passwordField
            objectName: "sendPasswordField"
            secret: true
            label: qsTr("Password")
            placeholderText: qsTr("Password")
            onAccepted: dialog.confirm()
            onTextEdited: error.text = ""
        }
        ErrorText {
            id: error
            objectName: "sendPasswordError"
            width: passwordField.width
        }
        Row {
            spacing: Theme.spacing
            VButton {
                objectName: "sendPasswordConfirmButton"
                primary: true
                text: qsTr("Sign and send")
                enabled: passwordField.text !== ""
                onClicked: dialog.confirm()
            }
            VButton {
                objectName: "sendPasswordCancelButton"
                text: qsTr("Cancel")
                onClicked: dialog.close()
            }
        }
    }
}
