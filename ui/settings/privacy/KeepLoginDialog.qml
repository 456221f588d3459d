// Keeping the login in the system keychain asks for the password first: what is kept
// must log in. The typed password does not outlive the dialog.
import QtQuick
import QtQuick.Templates as T
import "../../controls"

VDialog {
    id: keepLoginDialog
    objectName: "startKeychainLoginDialog"

    // The privacy module, which keeps the login once the password is right.
    required property var privacy

    parent: T.Overlay.overlay
    title: qsTr("Keep my login in the keychain")
    initialFocus: keepPasswordField

    property string error: ""

    function submit() {
        if (keepPasswordField.text === "" || !keepLoginDialog.privacy) return
        const outcome = keepLoginDialog.privacy.startKeepingLogin(keepPasswordField.text)
        if (outcome === "") {
            close()
            return
        }
        error = outcome === "invalid password" ? qsTr("The password is wrong.")
              : outcome === "no keychain" ? qsTr("This system's keychain does not answer.")
              : qsTr("The keychain did not keep your login.")
        keepPasswordField.selectAll()
        keepPasswordField.forceActiveFocus()
    }

    onAboutToShow: error = ""
    // The typed password does not outlive the dialog.
    onClosed: keepPasswordField.clear()

    contentItem: Column {
        spacing: Theme.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: keepLoginDialog.title

        VLabel {
            width: 320
            text: qsTr("Type your password. It is kept in this system's keychain, and the login screen then logs you in without it.")
        }
        VTextField {
            id: keepPasswordField
            objectName: "keepLoginPasswordField"
            width: 320
            secret: true
            label: qsTr("Password")
            placeholderText: label
            KeyNavigation.tab: keepButton
            onAccepted: keepLoginDialog.submit()
        }
        ErrorText {
            objectName: "keepLoginErrorText"
            width: 320
            text: keepLoginDialog.error
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: keepButton
                objectName: "confirmStartKeychainLogin"
                primary: true
                enabled: keepPasswordField.text !== ""
                text: qsTr("Keep")
                KeyNavigation.tab: keepCancelButton
                onClicked: keepLoginDialog.submit()
            }
            VButton {
                id: keepCancelButton
                objectName: "cancelStartKeychainLogin"
                text: qsTr("Cancel")
                KeyNavigation.tab: keepPasswordField
                onClicked: keepLoginDialog.close()
            }
        }
    }
}
