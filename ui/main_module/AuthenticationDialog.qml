// Confirms that the user controls a keypair before a protected action: with the
// profile's password, or, when the keypair lives on the Quillet card, with the card's
// PIN. It opens when the main module prepares its authentication module and lets the
// module go once closed. A refused password or PIN says so under the field; Cancel or
// Escape ends it unconfirmed.
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import "../controls"

VDialog {
    id: dialog
    objectName: "authenticationDialog"

    // The main module's view.
    property MainModuleView mainModule: null
    // The signed-in user, whose keys are asked for unless keyUid names others.
    property UserProfile user: null
    // The keypair to confirm; "" is the profile's.
    property string keyUid: ""
    // keyUid, or the profile's when it is "".
    property string targetUid: ""
    property bool onCard: false
    property bool busy: false
    property bool answered: false
    readonly property var authenticator: mainModule && mainModule.authenticationModule ? mainModule.authenticationModule : null

    // The password path tells the password's key UID; the card path the keys the
    // card exported.
    signal authenticated(string keyUid)
    signal cancelled()

    function openForAuthentication() {
        if (!authenticator) return
        const profileUid = user ? user.keyUid : ""
        targetUid = keyUid !== "" ? keyUid : profileUid
        onCard = targetUid !== "" && authenticator.isKeypairMigratedToColdWallet(targetUid)
        if (targetUid !== "") authenticator.buildKeyPairForProcessing(targetUid)
        answered = false
        busy = false
        secretField.text = ""
        error.text = ""
        open()
    }
    function confirm() {
        if (secretField.text === "" || !authenticator || busy) return
        error.text = ""
        if (onCard) {
            busy = true
            authenticator.startQuilletAuthentication(targetUid, secretField.text, false, "")
            secretField.text = ""
            return
        }
        const password = secretField.text
        secretField.text = ""
        if (!authenticator.verifyPassword(password)) {
            error.text = qsTr("Wrong password.")
            secretField.forceActiveFocus()
            return
        }
        authenticator.passwordProvided(targetUid, password)
        finish()
    }
    function finish() {
        answered = true
        close()
        authenticated(targetUid)
    }

    title: qsTr("Confirm it is you")
    initialFocus: secretField
    onClosed: {
        secretField.text = ""
        if (busy && authenticator) authenticator.stopQuilletAuthentication()
        busy = false
        if (!answered) {
            answered = true
            cancelled()
        }
        // Later: the module may be the one emitting the signal that closed the dialog.
        const owner = mainModule
        Qt.callLater(function() { if (owner && !dialog.visible) owner.destroyAuthenticationModule() })
    }

    Connections {
        target: dialog.mainModule
        ignoreUnknownSignals: true
        function onAuthenticationModuleChanged() {
            if (dialog.authenticator && !dialog.visible) dialog.openForAuthentication()
        }
    }
    Connections {
        target: dialog.authenticator
        ignoreUnknownSignals: true
        function onQuilletAuthSuccess(encryptionPublicKey, chatPrivateKey) { if (dialog.busy) dialog.finish() }
        function onQuilletAuthError(message) {
            if (!dialog.busy) return
            dialog.busy = false
            error.text = message.toLowerCase().indexOf("wrong pin") >= 0 ? qsTr("Wrong PIN.")
                                                                          : qsTr("The card could not confirm: %1").arg(message)
            secretField.forceActiveFocus()
        }
    }

    Column {
        spacing: Theme.spacing

        VLabel {
            width: secretField.width
            wrapMode: Text.Wrap
            text: dialog.onCard ? qsTr("Enter the card's PIN.") : qsTr("Enter your password.")
        }
        VTextField {
            id: secretField
            objectName: "authenticationSecretField"
            secret: true
            enabled: !dialog.busy
            label: dialog.onCard ? qsTr("PIN") : qsTr("Password")
            placeholderText: label
            onAccepted: dialog.confirm()
            onTextEdited: error.text = ""
        }
        VLabel {
            objectName: "authenticationCardState"
            width: secretField.width
            wrapMode: Text.Wrap
            visible: dialog.onCard && text !== ""
            text: !dialog.authenticator || dialog.authenticator.quilletState === "" ? ""
                  : dialog.busy ? qsTr("Waiting for the card…")
                  : dialog.authenticator.quilletState === "waiting-for-card" ? qsTr("Insert the card.")
                  : qsTr("PIN attempts left: %1").arg(dialog.authenticator.remainingPinAttempts)
        }
        ErrorText {
            id: error
            objectName: "authenticationError"
            width: secretField.width
            wrapMode: Text.Wrap
        }
        Row {
            spacing: Theme.spacing
            VButton {
                objectName: "authenticationConfirmButton"
                primary: true
                text: qsTr("Confirm")
                enabled: secretField.text !== "" && !dialog.busy
                onClicked: dialog.confirm()
            }
            VButton {
                objectName: "authenticationCancelButton"
                text: qsTr("Cancel")
                onClicked: dialog.close()
            }
        }
    }
}
