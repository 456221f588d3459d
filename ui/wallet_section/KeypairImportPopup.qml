// Brings the keys of a keypair this device cannot sign with, or sends this device's
// keystores to another one, one page per step of the module's state: the keypair to
// bring (when the popup opens on the choice), the connection string of an export, the
// way to import them (the keypair's own recovery phrase or private
// key, or a connection string from another device of the profile), the phrase or key
// with a mark telling whether it is this keypair's, or the connection string with its
// error, and from there the instructions for making that string on the other device.
// Continue asks for the profile's password; the popup closes once the keys are in. A
// phrase or key of another keypair is never sent. Back returns a step; Escape or
// Cancel closes without a change. The keypair's name comes from the user and is plain
// text; the phrase and key fields show nothing of what is typed in a log.
import QtQuick
import Veltrix.Chat
import "../controls"

VDialog {
    id: dialog
    objectName: "keypairImportPopup"

    // The keypair import module's view (walletSection's keypairImportModule), set while open.
    property var module: null
    readonly property var step: module ? module.currentState : null
    readonly property string stateType: step ? step.stateType : "NoState"
    readonly property var keypair: module ? module.selectedKeypair : null
    readonly property string keypairName: keypair ? keypair.name : ""
    // 1: from a recovery phrase, 2: from a private key.
    readonly property int pairType: keypair ? keypair.pairType : -1
    readonly property bool phraseMatches: stateType === "ImportSeedPhrase" && phraseField.text.trim() !== ""
                                          && !!module && module.validSeedPhrase(phraseField.text)
    readonly property bool keyMatches: stateType === "ImportPrivateKey" && keyField.text.trim() !== ""
                                       && !!module && module.enteredPrivateKeyMatchTheKeypair

    function openFor(view) {
        module = view
        phraseField.text = ""
        keyField.text = ""
        connectionField.text = ""
        open()
    }
    function continuePhrase() {
        if (!phraseMatches) return
        module.changeSeedPhrase(phraseField.text)
        step.doPrimaryAction()
    }
    function continueKey() {
        if (!keyMatches) return
        step.doPrimaryAction()
    }
    // What is wrong with the connection string typed; empty for one that reads.
    readonly property string connectionError: !!module && stateType === "ImportQr" && connectionField.text.trim() !== ""
                                              ? module.validateConnectionString(connectionField.text.trim()) : ""
    function continueConnection() {
        if (!module || connectionField.text.trim() === "" || connectionError !== "") return
        step.doPrimaryAction()
    }

    title: stateType === "ExportKeypair" ? qsTr("Export keypairs to another device")
           : keypairName !== "" ? qsTr("Import the keys of %1").arg(keypairName) : qsTr("Import keys")
    // Closing by Escape tells the module, which closes the popup through the section.
    onClosed: if (step) step.doCancelAction()

    Connections {
        target: dialog.module
        ignoreUnknownSignals: true
        function onAuthenticationRequested(keyUid) { passwordDialog.openFor(keyUid) }
    }

    Column {
        spacing: Theme.spacing
        width: 460

        // How the keys come.
        Column {
            visible: dialog.stateType === "SelectImportMethod"
            width: parent.width
            spacing: Theme.spacing
            VLabel {
                width: parent.width
                text: qsTr("This device cannot sign with this keypair yet. Give its own recovery phrase or private key, or bring its keys from another device of your profile.")
            }
            VButton {
                objectName: "keypairImportOwnSecretButton"
                width: parent.width
                primary: true
                text: dialog.pairType === PairType.PrivateKeyImport ? qsTr("Enter its private key") : qsTr("Enter its recovery phrase")
                onClicked: dialog.step.doSecondaryAction()
            }
            VButton {
                objectName: "keypairImportFromDeviceButton"
                width: parent.width
                text: qsTr("Import from another device")
                onClicked: dialog.step.doPrimaryAction()
            }
        }

        // Which keypair's keys come.
        Column {
            visible: dialog.stateType === "SelectKeypair"
            width: parent.width
            spacing: Theme.spacing
            VLabel {
                width: parent.width
                text: qsTr("Choose the keypair whose keys this device should get.")
            }
            Repeater {
                model: dialog.module && dialog.stateType === "SelectKeypair" ? dialog.module.keypairModel : null
                delegate: VButton {
                    required property var keyPair
                    required property int index
                    objectName: "keypairImportChoice_" + index
                    width: parent ? parent.width : 0
                    text: keyPair.name
                    onClicked: {
                        dialog.module.setSelectedKeyPair(keyPair.keyUid)
                        dialog.step.doPrimaryAction()
                    }
                }
            }
            VButton {
                objectName: "keypairImportChoiceFromDeviceButton"
                width: parent.width
                text: qsTr("Import from another device")
                onClicked: dialog.step.doSecondaryAction()
            }
        }

        // The keystores of this device for another one: a connection string, once the
        // password has been given, for the other device to enter.
        Column {
            visible: dialog.stateType === "ExportKeypair"
            width: parent.width
            spacing: Theme.spacing
            VLabel {
                width: parent.width
                text: qsTr("On the other device, choose to import keys from another device and enter the connection string shown here.")
            }
            VButton {
                objectName: "keypairExportShowStringButton"
                visible: !dialog.module || dialog.module.connectionString === ""
                primary: true
                text: qsTr("Show the connection string")
                onClicked: dialog.step.doSecondaryAction()
            }
            TextEdit {
                objectName: "keypairExportConnectionString"
                width: parent.width
                visible: text !== ""
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.WrapAnywhere
                font.family: "monospace"
                color: Theme.text
                text: dialog.module && dialog.stateType === "ExportKeypair" ? dialog.module.connectionString : ""
                Accessible.role: Accessible.EditableText
                Accessible.name: qsTr("Connection string")
            }
            ErrorText {
                objectName: "keypairExportError"
                width: parent.width
                wrapMode: Text.Wrap
                text: dialog.module && dialog.stateType === "ExportKeypair" ? dialog.module.connectionStringError : ""
            }
            VButton {
                objectName: "keypairExportDoneButton"
                text: qsTr("Done")
                onClicked: dialog.step.doPrimaryAction()
            }
        }

        // The keypair's own recovery phrase.
        Column {
            visible: dialog.stateType === "ImportSeedPhrase"
            width: parent.width
            spacing: Theme.spacing
            VTextField {
                id: phraseField
                objectName: "keypairImportPhraseField"
                width: parent.width
                secret: true
                label: qsTr("Recovery phrase")
                placeholderText: qsTr("The words of the keypair's recovery phrase")
                onAccepted: dialog.continuePhrase()
            }
            VLabel {
                objectName: "keypairImportPhraseMatch"
                visible: phraseField.text.trim() !== ""
                width: parent.width
                color: dialog.phraseMatches ? Theme.mutedText : Theme.danger
                text: dialog.phraseMatches ? qsTr("This is the keypair's recovery phrase.")
                                           : qsTr("This recovery phrase is not this keypair's.")
            }
            VButton {
                objectName: "keypairImportPhraseContinueButton"
                primary: true
                text: qsTr("Continue")
                enabled: dialog.phraseMatches
                onClicked: dialog.continuePhrase()
            }
        }

        // The keypair's own private key.
        Column {
            visible: dialog.stateType === "ImportPrivateKey"
            width: parent.width
            spacing: Theme.spacing
            VTextField {
                id: keyField
                objectName: "keypairImportKeyField"
                width: parent.width
                secret: true
                label: qsTr("Private key")
                placeholderText: qsTr("The keypair's private key")
                onTextChanged: if (dialog.module && dialog.stateType === "ImportPrivateKey") dialog.module.changePrivateKey(text.trim())
                onAccepted: dialog.continueKey()
            }
            VLabel {
                objectName: "keypairImportKeyMatch"
                visible: keyField.text.trim() !== ""
                width: parent.width
                color: dialog.keyMatches ? Theme.mutedText : Theme.danger
                text: dialog.keyMatches ? qsTr("This is the keypair's private key.")
                                        : qsTr("This private key is not this keypair's.")
            }
            VButton {
                objectName: "keypairImportKeyContinueButton"
                primary: true
                text: qsTr("Continue")
                enabled: dialog.keyMatches
                onClicked: dialog.continueKey()
            }
        }

        // A connection string made on another device of the profile.
        Column {
            visible: dialog.stateType === "ImportQr"
            width: parent.width
            spacing: Theme.spacing
            VTextField {
                id: connectionField
                objectName: "keypairImportConnectionField"
                width: parent.width
                label: qsTr("Connection string")
                placeholderText: qsTr("The connection string the other device shows")
                onTextChanged: if (dialog.module && dialog.stateType === "ImportQr") dialog.module.connectionString = text.trim()
                onAccepted: dialog.continueConnection()
            }
            ErrorText {
                objectName: "keypairImportConnectionError"
                width: parent.width
                wrapMode: Text.Wrap
                text: dialog.connectionError !== "" ? dialog.connectionError
                      : dialog.module ? dialog.module.connectionStringError : ""
            }
            VButton {
                objectName: "keypairImportConnectionContinueButton"
                primary: true
                text: qsTr("Continue")
                enabled: connectionField.text.trim() !== "" && dialog.connectionError === ""
                onClicked: dialog.continueConnection()
            }
            // The step's secondary action: the instructions, the string typed so far gone.
            VButton {
                objectName: "keypairImportInstructionsButton"
                text: qsTr("How do I get a connection string?")
                onClicked: {
                    connectionField.text = ""
                    dialog.step.doSecondaryAction()
                }
            }
        }

        KeypairImportInstructions {
            visible: dialog.stateType === "DisplayInstructions"
            width: parent.width
        }

        ErrorText {
            objectName: "keypairImportError"
            width: parent.width
            wrapMode: Text.Wrap
            text: dialog.module && dialog.module.importError !== ""
                  ? qsTr("The keys were not imported: %1").arg(dialog.module.importError) : ""
        }

        Row {
            spacing: Theme.spacing
            VButton {
                objectName: "keypairImportBackButton"
                visible: !!dialog.step && dialog.step.displayBackButton
                text: qsTr("Back")
                onClicked: dialog.step.doBackAction()
            }
            VButton {
                objectName: "keypairImportCancelButton"
                text: qsTr("Cancel")
                onClicked: dialog.close()
            }
        }
    }

    // The profile's password, with which the keys are stored.
    VDialog {
        id: passwordDialog
        objectName: "keypairImportPasswordDialog"
        parent: dialog.parent
        title: qsTr("Enter your password")
        initialFocus: passwordField
        property string keyUid: ""

        function openFor(uid) {
            keyUid = uid
            passwordField.text = ""
            open()
        }
        function submit() {
            if (passwordField.text === "" || !dialog.module) return
            const password = passwordField.text
            passwordField.text = ""
            close()
            dialog.module.authenticationCompleted(password, "", keyUid)
        }
        onClosed: passwordField.text = ""

        Column {
            spacing: Theme.spacing
            VTextField {
                id: passwordField
                objectName: "keypairImportPasswordField"
                secret: true
                label: qsTr("Password")
                placeholderText: qsTr("Password")
                onAccepted: passwordDialog.submit()
            }
            Row {
                spacing: Theme.spacing
                VButton {
                    objectName: "keypairImportPasswordConfirmButton"
                    primary: true
                    text: qsTr("Confirm")
                    enabled: passwordField.text !== ""
                    onClicked: passwordDialog.submit()
                }
                VButton {
                    objectName: "keypairImportPasswordCancelButton"
                    text: qsTr("Cancel")
                    onClicked: passwordDialog.close()
                }
            }
        }
    }
}
