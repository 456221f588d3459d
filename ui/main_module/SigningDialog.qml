// Signs one hash for one account: with the profile's password, or, when the account's
// keypair lives on the Quillet card, by the card unlocked with its PIN. A refused
// password or PIN says so under the field and signs nothing; Cancel or Escape ends
// the signing without a signature. The main module's signing module does the work;
// the dialog prepares it when it opens and lets it go once closed.
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import "../controls"

VDialog {
    id: dialog
    objectName: "signingDialog"

    // The main module's view.
    property MainModuleView mainModule: null
    property string keyUid: ""
    property string address: ""
    property string path: ""
    property string hash: ""
    // The card holds the keypair: the PIN, not the password, unlocks it.
    property bool onCard: false
    property bool busy: false
    property bool answered: false
    readonly property var signer: mainModule && mainModule.signingModule ? mainModule.signingModule : null

    signal signed(string signature)
    signal cancelled()

    function openForSigning() {
        if (!mainModule) return
        if (!mainModule.signingModule) mainModule.prepareSigningModule()
        onCard = signer ? signer.isKeypairMigratedToColdWallet(keyUid) : false
        if (signer) signer.buildKeyPairForProcessing(keyUid)
        answered = false
        busy = false
        secretField.text = ""
        error.text = ""
        open()
    }
    function confirm() {
        if (secretField.text === "" || !signer || busy) return
        error.text = ""
        if (onCard) {
            busy = true
            signer.startQuilletSigning(keyUid, secretField.text, hash, path, "")
            secretField.text = ""
            return
        }
        const signature = signer.signMessage(address, secretField.text, hash)
        secretField.text = ""
        if (signature === "") {
            error.text = qsTr("Wrong password: nothing was signed.")
            secretField.forceActiveFocus()
            return
        }
        finish(signature)
    }
    function finish(signature) {
        answered = true
        close()
        signed(signature)
    }
    function cardRefused(message) {
        busy = false
        const said = message.toLowerCase()
        error.text = said.indexOf("wrong pin") >= 0 ? qsTr("Wrong PIN: nothing was signed.")
                : said.indexOf("cancel") >= 0 ? qsTr("The card operation was given up: nothing was signed.")
                : qsTr("The card could not sign: %1").arg(message)
        secretField.forceActiveFocus()
    }

    title: onCard ? qsTr("Sign with your card") : qsTr("Sign with your password")
    initialFocus: secretField
    onClosed: {
        secretField.text = ""
        if (busy && signer) signer.stopQuilletSigning()
        busy = false
        if (!answered) {
            answered = true
            cancelled()
        }
        // Later: the module may be the one emitting the signal that closed the dialog.
        const owner = mainModule
        Qt.callLater(function() { if (owner && !dialog.visible) owner.destroySigningModule() })
    }

    Connections {
        target: dialog.signer
        ignoreUnknownSignals: true
        function onQuilletSignSuccess(signature) { if (dialog.busy) dialog.finish(signature) }
        function onQuilletSignError(message) { if (dialog.busy) dialog.cardRefused(message) }
    }

    Column {
        spacing: Theme.spacing

        VLabel {
            width: secretField.width
            wrapMode: Text.Wrap
            text: dialog.onCard ? qsTr("Enter the card's PIN to sign.") : qsTr("Enter your password to sign.")
        }
        VTextField {
            id: secretField
            objectName: "signingSecretField"
            secret: true
            enabled: !dialog.busy
            label: dialog.onCard ? qsTr("PIN") : qsTr("Password")
            placeholderText: label
            onAccepted: dialog.confirm()
            onTextEdited: error.text = ""
        }
        VLabel {
            objectName: "signingCardState"
            width: secretField.width
            wrapMode: Text.Wrap
            visible: dialog.onCard && text !== ""
            text: !dialog.signer || dialog.signer.quilletState === "" ? ""
                  : dialog.busy ? qsTr("The card is signing…")
                  : dialog.signer.quilletState === "waiting-for-card" ? qsTr("Insert the card.")
                  : qsTr("PIN attempts left: %1").arg(dialog.signer.remainingPinAttempts)
        }
        ErrorText {
            id: error
            objectName: "signingError"
            width: secretField.width
            wrapMode: Text.Wrap
        }
        Row {
            spacing: Theme.spacing
            VButton {
                objectName: "signingConfirmButton"
                primary: true
                text: qsTr("Sign")
                enabled: secretField.text !== "" && !dialog.busy
                onClicked: dialog.confirm()
            }
            VButton {
                objectName: "signingCancelButton"
                text: qsTr("Cancel")
                onClicked: dialog.close()
            }
        }
    }
}
