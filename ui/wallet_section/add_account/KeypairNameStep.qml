// The name of the keypair a new recovery phrase makes.
import QtQuick
import "../../controls"

Column {
    id: page
    objectName: "addAccountKeypairNamePage"

    // The add-account module's view and the popup's current step.
    required property var module
    required property var step

    function reset() { newKeypairNameField.text = "" }
    function submitKeypairName() {
        if (newKeypairNameField.text.trim() === "") return
        module.setNewKeyPairName(newKeypairNameField.text.trim())
        step.doPrimaryAction()
    }

    spacing: Theme.spacing
    width: 420
    VTextField {
        id: newKeypairNameField
        objectName: "addAccountKeypairNameField"
        width: parent.width
        label: qsTr("Keypair name")
        placeholderText: qsTr("Keypair name")
        maximumLength: 20
        onAccepted: page.submitKeypairName()
    }
    VButton {
        objectName: "addAccountKeypairNameButton"
        primary: true
        text: qsTr("Continue")
        enabled: newKeypairNameField.text.trim() !== ""
        onClicked: page.submitKeypairName()
    }
}
