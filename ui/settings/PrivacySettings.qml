// Privacy and security settings: the profile's password (changed in a dialog that
// shows the new one's strength), the recovery phrase (shown only after a question),
// who may message the user, syncing on mobile networks, whether Veltrix may use
// services run by outside providers and when links get a preview. The privacy module
// (`privacy`) keeps the password, the phrase and its settings; `settings`
// (appSettings) the outside services; `accountSettings` (localAccountSettings) whether
// the user keeps the login in the system keychain; `keychain` (systemKeychain) whether
// this system has a keychain to keep it in; `user` (userProfile) whether the profile
// is kept on a card.
import QtQuick
import QtQuick.Templates as T
import "../controls"

Column {
    id: section
    objectName: "privacySettings"

    property var settings: null
    property var privacy: null
    property var accountSettings: null
    property var keychain: null
    property var user: null
    // The keychain holds the profile's login while the user's answer is "store".
    readonly property bool keychainKept: !!accountSettings && accountSettings.storeToKeychainValue === "store"
    // Keeping it is offered where a keychain answers, to a profile with a password (a
    // card profile keeps its PIN when it is set up from the card).
    readonly property bool keychainOffered: !!keychain && keychain.available && !(user && user.migratedToColdWallet)

    // The phrase is on screen: only after the user answered the question.
    property bool phraseShown: false
    // Set by a change that succeeded, until the dialog opens again.
    property bool passwordWasChanged: false

    // A closed dialog hands the focus back to the button that stands where its opener
    // stood, so that the keyboard goes on from there.
    function focusKeychainButton() {
        if (stopKeychainButton.visible) stopKeychainButton.forceActiveFocus()
        else if (startKeychainButton.visible) startKeychainButton.forceActiveFocus()
        else passwordOpener.forceActiveFocus()
    }
    function focusPhraseButton() {
        if (hidePhraseButton.visible) hidePhraseButton.forceActiveFocus()
        else if (showPhraseButton.visible) showPhraseButton.forceActiveFocus()
        else passwordOpener.forceActiveFocus()
    }

    spacing: Theme.spacing

    SettingsHeading {
        width: parent.width
        text: qsTr("Privacy and security")
    }

    // --- password ---
    VLabel {
        width: parent.width
        font.bold: true
        text: qsTr("Password")
    }
    Row {
        spacing: Theme.spacing
        VButton {
            id: passwordOpener
            objectName: "changePasswordButton"
            enabled: !!section.privacy
            text: qsTr("Change password")
            onClicked: passwordDialog.open()
        }
        VLabel {
            objectName: "passwordChangedText"
            anchors.verticalCenter: parent.verticalCenter
            visible: section.passwordWasChanged
            color: Theme.success
            text: qsTr("Password changed. Use the new one from your next login.")
        }
    }

    // --- login from the keychain ---
    VLabel {
        width: parent.width
        font.bold: true
        text: qsTr("Login from the system keychain")
    }
    VLabel {
        objectName: "keychainLoginStateText"
        width: parent.width
        color: Theme.mutedText
        text: section.keychainKept
              ? qsTr("Your login is kept in this system's keychain, so you need not type your password.")
              : section.keychainOffered
              ? qsTr("Your login is not kept in the keychain: you type your password to log in.")
              : qsTr("Your login is not kept: this system has no keychain to keep it in.")
    }
    VButton {
        id: startKeychainButton
        objectName: "startKeychainLoginButton"
        visible: section.keychainOffered && !section.keychainKept
        enabled: !!section.privacy
        text: qsTr("Keep my login in the keychain")
        onClicked: keepLoginDialog.open()
    }
    VButton {
        id: stopKeychainButton
        objectName: "stopKeychainLoginButton"
        visible: section.keychainKept
        enabled: !!section.privacy
        text: qsTr("Stop keeping my login")
        onClicked: keychainQuestion.open()
    }

    // --- recovery phrase ---
    VLabel {
        width: parent.width
        font.bold: true
        text: qsTr("Recovery phrase")
    }
    VLabel {
        objectName: "recoveryPhraseStateText"
        width: parent.width
        color: Theme.mutedText
        text: !section.privacy || section.privacy.mnemonicBackedUp
              ? qsTr("Your recovery phrase is backed up and no longer kept on this device.")
              : qsTr("Your recovery phrase is kept on this device until you have backed it up.")
    }
    VButton {
        id: showPhraseButton
        objectName: "showRecoveryPhraseButton"
        visible: !!section.privacy && !section.privacy.mnemonicBackedUp && !section.phraseShown
        text: qsTr("Show recovery phrase")
        onClicked: phraseQuestion.open()
    }
    Rectangle {
        width: parent.width
        height: phraseColumn.implicitHeight + 2 * Theme.padding
        visible: section.phraseShown
        radius: Theme.radius
        color: Theme.surface
        border.color: Theme.border
        Column {
            id: phraseColumn
            anchors.fill: parent
            anchors.margins: Theme.padding
            spacing: Theme.spacing
            VLabel {
                objectName: "privacyRecoveryPhraseText"
                width: parent.width
                font.family: "monospace"
                text: section.phraseShown && section.privacy ? section.privacy.getMnemonic() : ""
            }
            VButton {
                id: hidePhraseButton
                objectName: "hideRecoveryPhraseButton"
                text: qsTr("Hide")
                onClicked: {
                    section.phraseShown = false
                    showPhraseButton.forceActiveFocus()
                }
            }
        }
    }

    // --- messages and syncing ---
    VLabel {
        width: parent.width
        font.bold: true
        text: qsTr("Messages and data")
    }
    SettingSwitch {
        objectName: "messagesFromContactsOnlySwitch"
        width: parent.width
        enabled: !!section.privacy
        text: qsTr("Allow new messages from contacts only")
        value: !!section.privacy && section.privacy.messagesFromContactsOnly
        onChangeRequested: function(value) { section.privacy.messagesFromContactsOnly = value }
    }
    SettingSwitch {
        objectName: "syncingOnMobileNetworkSwitch"
        width: parent.width
        enabled: !!section.privacy
        text: qsTr("Sync on mobile networks")
        value: !!section.privacy && section.privacy.syncingOnMobileNetwork
        onChangeRequested: function(value) { section.privacy.syncingOnMobileNetwork = value }
    }
    SettingSwitch {
        objectName: "thirdpartyServicesSwitch"
        width: parent.width
        enabled: !!section.settings
        text: qsTr("Use services of outside providers")
        value: !!section.settings && section.settings.thirdpartyServicesEnabled
        onChangeRequested: function(value) { section.settings.thirdpartyServicesEnabled = value }
    }
    VLabel {
        width: parent.width
        color: Theme.mutedText
        font.pixelSize: Theme.smallSize
        text: qsTr("Some features, such as prices, swaps and link previews, rely on services that others run.")
    }
    SettingChoice {
        objectName: "urlUnfurlingModeSetting"
        width: parent.width
        enabled: !!section.privacy
        text: qsTr("Link previews")
        choices: [
            { value: 1, label: qsTr("Ask each time") },
            { value: 2, label: qsTr("Always show previews") },
            { value: 3, label: qsTr("Never show previews") }
        ]
        value: section.privacy ? section.privacy.urlUnfurlingMode : 1
        onChosen: function(value) { section.privacy.setUrlUnfurlingMode(value) }
    }

    ConfirmDialog {
        id: phraseQuestion
        objectName: "showRecoveryPhraseDialog"
        // Centred in the window, not on this page, which may have scrolled.
        parent: T.Overlay.overlay
        title: qsTr("Show recovery phrase")
        question: qsTr("Anyone who sees these words can take your profile and wallet. Make sure no one is watching your screen.")
        confirmText: qsTr("Show")
        questionName: "showRecoveryPhraseQuestion"
        confirmName: "confirmShowRecoveryPhrase"
        cancelName: "cancelShowRecoveryPhrase"
        onConfirmed: {
            section.phraseShown = true
            section.privacy.mnemonicWasShown()
        }
        onClosed: section.focusPhraseButton()
    }

    ConfirmDialog {
        id: keychainQuestion
        objectName: "stopKeychainLoginDialog"
        parent: T.Overlay.overlay
        title: qsTr("Stop keeping my login")
        question: qsTr("Your login is removed from the keychain, and you type your password from the next login on.")
        confirmText: qsTr("Remove")
        questionName: "stopKeychainLoginQuestion"
        confirmName: "confirmStopKeychainLogin"
        cancelName: "cancelStopKeychainLogin"
        onConfirmed: section.privacy.setBiometricPreferenceNotNow()
        onClosed: section.focusKeychainButton()
    }

    // Keeping the login asks for the password first: what is kept must log in.
    VDialog {
        id: keepLoginDialog
        objectName: "startKeychainLoginDialog"
        parent: T.Overlay.overlay
        title: qsTr("Keep my login in the keychain")
        initialFocus: keepPasswordField

        property string error: ""

        function submit() {
            if (keepPasswordField.text === "" || !section.privacy) return
            const outcome = section.privacy.startKeepingLogin(keepPasswordField.text)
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
        onClosed: {
            keepPasswordField.clear()
            section.focusKeychainButton()
        }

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

    VDialog {
        id: passwordDialog
        objectName: "changePasswordDialog"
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
            section.privacy.changePassword(currentPasswordField.text, newPasswordField.text, false)
        }

        onAboutToShow: {
            section.passwordWasChanged = false
            error = ""
            busy = false
        }
        // The typed passwords do not outlive the dialog.
        onClosed: {
            currentPasswordField.clear()
            newPasswordField.clear()
            confirmPasswordField.clear()
            strength = 0
            passwordOpener.forceActiveFocus()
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
                onTextChanged: passwordDialog.strength = text === "" || !section.privacy
                               ? 0 : section.privacy.getPasswordStrengthScore(text)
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
    }

    Connections {
        target: section.privacy
        function onPasswordChanged(success, errorMsg) {
            passwordDialog.busy = false
            if (success) {
                section.passwordWasChanged = true
                passwordDialog.close()
                return
            }
            passwordDialog.error = errorMsg === "invalid password"
                                   ? qsTr("The current password is wrong.") : errorMsg
        }
    }
}
