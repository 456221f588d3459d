// The profile's password, for the keys of the new account's origin: handed to the
// module's authenticationCompleted, and forgotten as the dialog closes.
import QtQuick
import "../../controls"

VDialog {
    id: passwordDialog
    objectName: "addAccountPasswordDialog"

    // The add-account module's view.
    required property var module

    function openForOrigin() {
        passwordField.text = ""
        open()
    }
    function submit() {
        if (passwordField.text === "" || !module) return
        const password = passwordField.text
        passwordField.text = ""
        close()
        module.authenticationCompleted(password, "", "")
    }

    title: qsTr("Enter your password")
    initialFocus: passwordField
    onClosed: passwordField.text = ""

    Column {
        spacing: Theme.spacing
        VTextField {
            id: passwordField
            objectName: "addAccountPasswordField"
            secret: true
            label: qsTr("Password")
            placeholderText: qsTr("Password")
            onAccepted: passwordDialog.submit()
        }
        Row {
            spacing: Theme.spacing
            VButton {
                objectName: "addAccountPasswordConfirmButton"
                primary: true
                text: qsTr("Confirm")
                enabled: passwordField.text !== ""
                onClicked: passwordDialog.submit()
            }
            VButton {
                objectName: "addAccountPasswordCancelButton"
                text: qsTr("Cancel")
                onClicked: passwordDialog.close()
            }
        }
    }
}
