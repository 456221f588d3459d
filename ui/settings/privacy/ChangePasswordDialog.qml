// Changing the profile's password: the current one, the new one with its strength, and
// the new one again. A refusal is said in the dialog, which stays open; the typed
// passwords do not outlive it.
import QtQuick
import QtQuick.Templates as T
import "../../controls"

VDialog {
    id: passwordDialog
    objectName: "changePasswordDialog"

    // The privacy module, which changes the password and answers by passwordChanged.
    required property var privacy
    // The change succeeded.
    signal passwordChangeSucceeded()

    // Centred in the window, not on this page, which may have scrolled.
    parent: T.Overlay.overlay
    title: qsTr("Change password")
    initialFocus: currentPasswordField

    // A change was asked for and has not answered yet.
    property bool busy: false
    property string error: ""
    readonly property bool mismatch: confirmPasswordField.text !== ""
                                     && confirmPasswordField.text !== newPasswordField.text
    readonly property bool ready: !busy && currentPasswordField.text !== "" && newPasswordField.text !== ""
                                  && confirmPasswordField.text === newPasswordField.text
    readonly property var strengthNames: [qsTr("Very weak"), qsTr("Weak"), qsTr("Fair"), qsTr("Good"), qsTr("Strong")]
    property int strength: 0

    function submit() {
        if (!ready) return
        busy = true
        error = ""
        passwordDialog.privacy.changePassword(currentPasswordField.text, newPasswordField.text, false)
    }

    onAboutToShow: {
        error = ""
        busy = false
    }
    // The typed passwords do not outlive the dialog.
    onClosed: {
        currentPasswordField.clear()
        newPasswordField.clear()
        confirmPasswordField.clear()
        strength = 0
    }

    contentItem: Column {
        spacing: Theme.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: passwordDialog.title

        VLabel {
            width: 320
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
            text: qsTr("Current password")
        }
        VTextField {
            id: currentPasswordField
            objectName: "currentPasswordField"
            width: 320
            secret: true
            label: qsTr("Current password")
            placeholderText: label
            KeyNavigation.tab: newPasswordField
            onAccepted: newPasswordField.forceActiveFocus()
        }
        VLabel {
            width: 320
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
            text: qsTr("New password")
        }
        VTextField {
            id: newPasswordField
            objectName: "newPasswordField"
            width: 320
            secret: true
            label: qsTr("New password")
            placeholderText: label
            KeyNavigation.tab: confirmPasswordField
            onAccepted: confirmPasswordField.forceActiveFocus()
            onTextChanged: passwordDialog.strength = text === "" || !passwordDialog.privacy
                           ? 0 : passwordDialog.privacy.getPasswordStrengthScore(text)
        }
        VLabel {
            objectName: "passwordStrengthText"
            width: 320
            visible: newPasswordField.text !== ""
            color: passwordDialog.strength >= 3 ? Theme.success : Theme.mutedText
            text: qsTr("Strength: %1").arg(passwordDialog.strengthNames[Math.max(0, Math.min(4, passwordDialog.strength))])
        }
        VLabel {
            width: 320
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
            text: qsTr("Repeat the new password")
        }
        VTextField {
            id: confirmPasswordField
            objectName: "confirmPasswordField"
            width: 320
            secret: true
            label: qsTr("Repeat the new password")
            placeholderText: label
            KeyNavigation.tab: changeButton
            onAccepted: passwordDialog.submit()
        }
        ErrorText {
            objectName: "passwordChangeErrorText"
            width: 320
            text: passwordDialog.mismatch ? qsTr("The new passwords do not match.") : passwordDialog.error
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: changeButton
                objectName: "confirmChangePasswordButton"
                primary: true
                enabled: passwordDialog.ready
                text: passwordDialog.busy ? qsTr("Changing…") : qsTr("Change password")
                KeyNavigation.tab: cancelButton
                onClicked: passwordDialog.submit()
            }
            VButton {
                id: cancelButton
                objectName: "cancelChangePasswordButton"
                enabled: !passwordDialog.busy
                text: qsTr("Cancel")
                KeyNavigation.tab: currentPasswordField
                onClicked: passwordDialog.close()
            }
        }
    }

    Connections {
        target: passwordDialog.privacy
        function onPasswordChanged(success, errorMsg) {
            passwordDialog.busy = false
            if (success) {
                passwordDialog.passwordChangeSucceeded()
                passwordDialog.close()
                return
            }
            passwordDialog.error = errorMsg === "invalid password"
                                   ? qsTr("The current password is wrong.") : errorMsg
        }
    }
}
