// Importing a private key: the key, the address it gives once complete, and the new
// keypair's name.
import QtQuick
import "../../controls"

Column {
    id: page
    objectName: "addAccountEnterKeyPage"

    // The add-account module's view and the popup's current step.
    required property var module
    required property var step

    readonly property var privateKeyAccAddress: module ? module.privateKeyAccAddress : null
    readonly property string privateKeyAddress: privateKeyAccAddress ? privateKeyAccAddress.address : ""
    readonly property bool keyAccepted: !!module && privateKeyAddress !== "" && keyNameField.text.trim() !== ""
    function reset() {
        keyField.text = ""
        keyNameField.text = ""
    }
    function submitKey() {
        if (!keyAccepted) return
        module.setNewKeyPairName(keyNameField.text.trim())
        keyField.text = ""
        step.doPrimaryAction()
    }

    spacing: Theme.spacing
    width: 420
    VTextField {
        id: keyField
        objectName: "addAccountKeyField"
        width: parent.width
        secret: true
        label: qsTr("Private key")
        placeholderText: qsTr("Private key")
        onTextChanged: if (page.module) page.module.changePrivateKey(text.trim())
        onAccepted: page.submitKey()
    }
    VLabel {
        objectName: "addAccountKeyAddress"
        width: parent.width
        wrapMode: Text.WrapAnywhere
        text: page.privateKeyAddress !== "" ? page.privateKeyAddress
              : qsTr("The address shows once the key is complete.")
        Accessible.name: qsTr("Address") + " " + text
    }
    VTextField {
        id: keyNameField
        objectName: "addAccountKeyNameField"
        width: parent.width
        label: qsTr("Keypair name")
        placeholderText: qsTr("Keypair name")
        maximumLength: 20
        onAccepted: page.submitKey()
    }
    VButton {
        objectName: "addAccountKeyContinueButton"
        primary: true
        text: qsTr("Continue")
        enabled: page.keyAccepted
        onClicked: page.submitKey()
    }
}
