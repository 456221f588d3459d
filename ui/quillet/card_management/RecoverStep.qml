// Unblocking the card with the recovery phrase: the card is set up again from it with a
// new PIN, keeping its name and accounts.
import QtQuick
import QtQuick.Layouts
import "../../controls"

ColumnLayout {
    id: page

    required property CardFlow flow

    function begin() { recoverPhraseField.forceActiveFocus() }
    function clear() {
        recoverPhraseField.text = ""
        recoverPinField.text = ""
    }

    visible: flow.page === "recover"
    spacing: Theme.spacing
    VTextField { id: recoverPhraseField; objectName: "cardRecoverPhraseField"; secret: true; label: qsTr("Recovery phrase"); placeholderText: label; Layout.fillWidth: true }
    VTextField { id: recoverPinField; objectName: "cardRecoverPinField"; secret: true; label: qsTr("New PIN"); placeholderText: label; Layout.fillWidth: true
        onAccepted: submitRecoverButton.clicked() }
    VButton {
        id: submitRecoverButton
        objectName: "cardSubmitRecoverButton"
        primary: true
        text: qsTr("Unblock")
        enabled: recoverPhraseField.text !== "" && recoverPinField.text !== ""
        onClicked: {
            const module = page.flow.module
            // Another phrase would put other keys onto the card instead of unblocking it.
            if (module.keyUid !== ""
                    && !page.flow.phraseFits(recoverPhraseField.text, module.keyUid,
                                             qsTr("The recovery phrase is not the card's.")))
                return
            // The card is set up again with the name and accounts it lists (read
            // without the PIN, which is blocked).
            page.flow.readMetadataThen("", function() {
                module.startUnblockQuilletUsingRecoveryPhrase(recoverPinField.text, recoverPhraseField.text,
                                                              module.cardMetadataName,
                                                              module.cardMetadataWalletAccountsJson)
            })
        }
    }
}
