// Putting a keypair of the app onto the card: which one (the profile's first), its
// recovery phrase, the password and the card's PIN (an empty card takes it as its new
// PIN).
import QtQuick
import QtQuick.Layouts
import "../../controls"

ColumnLayout {
    id: page

    required property CardFlow flow
    // The logged-in profile's key UID: its keypair moves by a flow of its own.
    required property string profileKeyUid
    // The keypair chosen to go onto the card.
    property string moveKeyUid: ""

    function begin() {
        moveKeyUid = ""
        if (flow.module) flow.module.populateKeyPairModel()
        movePhraseField.forceActiveFocus()
    }
    function clear() {
        for (const field of [movePhraseField, movePasswordField, movePinField])
            field.text = ""
    }
    function submitMove() {
        if (!flow.phraseFits(movePhraseField.text, moveKeyUid, qsTr("The recovery phrase is not the chosen keypair's."))) return
        const module = flow.module
        flow.page = "working"
        if (moveKeyUid === profileKeyUid) {
            // A card that holds the profile's keys already only logs in; any other takes them.
            if (module.keyUid === profileKeyUid)
                module.startMigratingProfileKeypairUsingExistingQuillet(movePasswordField.text, movePinField.text,
                                                                        movePhraseField.text, "")
            else
                module.startMigratingProfileKeypairToQuillet(movePasswordField.text, movePinField.text,
                                                             movePhraseField.text)
        } else {
            module.startMigratingNonProfileKeypairToQuillet(movePasswordField.text, movePinField.text,
                                                            movePhraseField.text)
        }
    }

    visible: flow.page === "move"
    spacing: Theme.spacing
    VLabel { Layout.fillWidth: true; text: qsTr("Keypair") }
    Repeater {
        model: page.flow.page === "move" && page.flow.module ? page.flow.module.keyPairModel : null
        delegate: VButton {
            required property var keyPair
            objectName: "cardMoveKeypair_" + keyPair.keyUid
            Layout.fillWidth: true
            text: keyPair.name
            primary: page.moveKeyUid === keyPair.keyUid
            Accessible.name: qsTr("Put %1 onto the card").arg(keyPair.name)
            onClicked: page.moveKeyUid = keyPair.keyUid
        }
    }
    VTextField { id: movePhraseField; objectName: "cardMovePhraseField"; secret: true; label: qsTr("Recovery phrase of the keypair"); placeholderText: label; Layout.fillWidth: true }
    VTextField { id: movePasswordField; objectName: "cardMovePasswordField"; secret: true; label: qsTr("Password"); placeholderText: label; Layout.fillWidth: true }
    VTextField { id: movePinField; objectName: "cardMovePinField"; secret: true; label: qsTr("Card PIN"); placeholderText: label; Layout.fillWidth: true
        onAccepted: submitMoveButton.clicked() }
    VButton {
        id: submitMoveButton
        objectName: "cardSubmitMoveButton"
        primary: true
        text: qsTr("Put onto the card")
        enabled: page.moveKeyUid !== "" && movePhraseField.text !== "" && movePasswordField.text !== ""
                 && movePinField.text !== ""
        onClicked: page.submitMove()
    }
}
