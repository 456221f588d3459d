// Renaming a keypair: a name no other keypair has. A refusal of the accounts module
// (`failed`, set by the page) keeps the dialog open and says so.
import QtQuick
import QtQuick.Templates as T
import "../../controls"

VDialog {
    id: renameDialog
    objectName: "walletSettingsRenameDialog"
    parent: T.Overlay.overlay
    // The wallet's accounts module.
    required property var accounts
    property string keyUid: ""
    property string oldName: ""
    property bool failed: false
    readonly property string newName: nameField.text.trim()
    readonly property bool taken: newName !== oldName && !!renameDialog.accounts
                                  && renameDialog.accounts.keypairNameExists(newName)

    function openFor(uid, name) {
        keyUid = uid
        oldName = name
        nameField.text = name
        failed = false
        open()
    }
    function confirm() {
        if (newName === "" || taken || !renameDialog.accounts) return
        failed = false
        renameDialog.accounts.renameKeypair(keyUid, newName)
        if (!failed) close()
    }

    title: qsTr("Rename keypair")
    initialFocus: nameField

    Column {
        spacing: Theme.spacing
        VTextField {
            id: nameField
            objectName: "walletSettingsKeypairNameField"
            label: qsTr("Keypair name")
            placeholderText: qsTr("Keypair name")
            onAccepted: renameDialog.confirm()
            onTextEdited: renameDialog.failed = false
        }
        ErrorText {
            objectName: "walletSettingsRenameError"
            width: nameField.width
            text: renameDialog.taken ? qsTr("A keypair has this name already.")
                                     : renameDialog.failed ? qsTr("The name was not kept.") : ""
        }
        Row {
            spacing: Theme.spacing
            VButton {
                objectName: "walletSettingsRenameConfirmButton"
                primary: true
                enabled: renameDialog.newName !== "" && !renameDialog.taken
                text: qsTr("Save")
                onClicked: renameDialog.confirm()
            }
            VButton {
                objectName: "walletSettingsRenameCancelButton"
                text: qsTr("Cancel")
                onClicked: renameDialog.close()
            }
        }
    }
}
