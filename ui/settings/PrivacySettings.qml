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
import "privacy"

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

    KeepLoginDialog {
        id: keepLoginDialog
        privacy: section.privacy
        onClosed: section.focusKeychainButton()
    }

    ChangePasswordDialog {
        id: passwordDialog
        privacy: section.privacy
        onAboutToShow: section.passwordWasChanged = false
        onClosed: passwordOpener.forceActiveFocus()
        onPasswordChangeSucceeded: section.passwordWasChanged = true
    }
}
