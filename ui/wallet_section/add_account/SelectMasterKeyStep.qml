// Choosing a new keypair's kind: a recovery phrase or a private key to import, or a new
// recovery phrase.
import QtQuick
import "../../controls"

Column {
    id: page
    objectName: "addAccountSelectMasterKeyPage"

    // The popup's current step (its action slots).
    required property var step

    spacing: Theme.spacing
    width: 420
    VButton {
        objectName: "addAccountImportPhraseButton"
        width: parent.width
        text: qsTr("Import a recovery phrase")
        onClicked: page.step.doPrimaryAction()
    }
    VButton {
        objectName: "addAccountImportKeyButton"
        width: parent.width
        text: qsTr("Import a private key")
        onClicked: page.step.doSecondaryAction()
    }
    VButton {
        objectName: "addAccountNewPhraseButton"
        width: parent.width
        text: qsTr("Make a new recovery phrase")
        onClicked: page.step.doTertiaryAction()
    }
}
