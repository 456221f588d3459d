// Renames an account, picks its colour and its emoji. Save sends the three to the
// accounts module and closes; the row changes when the wallet account service has
// stored them. A refused change keeps the dialog open with the reason, the values as
// typed. Escape or Cancel closes without a change.
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import "../controls"

VDialog {
    id: dialog
    objectName: "accountEditDialog"

    // The accounts view (walletSectionAccounts).
    property WalletAccountsView accountsView: null
    property string address: ""
    property string colorId: "primary"
    readonly property string trimmedName: nameField.text.trim()
    // The reason the last Save was refused; empty after a stored one.
    property string error: ""

    function openFor(accountAddress, name, accountColorId, emoji) {
        address = accountAddress
        nameField.text = name
        colorId = accountColorId !== "" ? accountColorId : "primary"
        emojiField.text = emoji
        error = ""
        open()
    }
    // The view tells a refusal while updateAccount runs, before it returns.
    function save() {
        if (trimmedName === "" || !accountsView) return
        error = ""
        accountsView.updateAccount(address, trimmedName, colorId, emojiField.text.trim())
        if (error === "") close()
    }

    Connections {
        target: dialog.accountsView
        ignoreUnknownSignals: true
        function onAccountUpdateFailed(failedAddress, reason) {
            if (failedAddress.toLowerCase() === dialog.address.toLowerCase()) dialog.error = reason
        }
    }

    title: qsTr("Edit account")
    initialFocus: nameField

    Column {
        spacing: Theme.spacing

        VTextField {
            id: nameField
            objectName: "accountNameField"
            label: qsTr("Account name")
            placeholderText: qsTr("Account name")
            maximumLength: 20
            KeyNavigation.tab: colourRow.firstSwatch ? colourRow.firstSwatch : emojiField
            onAccepted: dialog.save()
        }

        VLabel {
            text: qsTr("Colour")
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
        }
        AccountColourPicker {
            id: colourRow
            width: nameField.width
            colorId: dialog.colorId
            onChosen: function(picked) { dialog.colorId = picked }
        }

        VTextField {
            id: emojiField
            objectName: "accountEmojiField"
            label: qsTr("Emoji")
            placeholderText: qsTr("Emoji")
            font.family: Theme.emojiFamily
            maximumLength: 8
            onAccepted: dialog.save()
        }

        VLabel {
            objectName: "accountEditError"
            visible: dialog.error !== ""
            width: nameField.width
            text: qsTr("The account was not changed: %1").arg(dialog.error)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.danger
            Accessible.role: Accessible.AlertMessage
        }

        Row {
            spacing: Theme.spacing
            VButton {
                objectName: "accountSaveButton"
                primary: true
                text: qsTr("Save")
                enabled: dialog.trimmedName !== ""
                onClicked: dialog.save()
            }
            VButton {
                objectName: "accountEditCancelButton"
                text: qsTr("Cancel")
                onClicked: dialog.close()
            }
        }
    }
}
