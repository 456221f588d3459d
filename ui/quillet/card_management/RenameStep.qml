// Renaming the card: the card keeps its accounts' paths with the new name.
import QtQuick
import QtQuick.Layouts
import "../../controls"

ColumnLayout {
    id: page

    required property CardFlow flow

    function begin() { renamePinField.forceActiveFocus() }
    function clear() {
        renamePinField.text = ""
        nameField.text = ""
    }

    visible: flow.page === "rename"
    spacing: Theme.spacing
    VTextField { id: renamePinField; objectName: "cardRenamePinField"; secret: true; label: qsTr("PIN"); placeholderText: label; Layout.fillWidth: true }
    VTextField { id: nameField; objectName: "cardNewNameField"; label: qsTr("New name"); placeholderText: label; Layout.fillWidth: true
        onAccepted: submitRenameButton.clicked() }
    VButton {
        id: submitRenameButton
        objectName: "cardSubmitRenameButton"
        primary: true
        text: qsTr("Rename")
        enabled: renamePinField.text !== "" && nameField.text !== ""
        // The card keeps the accounts it lists under the new name.
        onClicked: page.flow.readMetadataThen(renamePinField.text, function() {
            page.flow.module.startRenameQuillet(renamePinField.text, nameField.text,
                                                page.flow.module.cardMetadataWalletAccountsJson, "")
        })
    }
}
