// Stopping the use of a card for a keypair: the keypair's recovery phrase brings its
// keys back into the app under the password given (a new one for the profile's keypair).
import QtQuick
import QtQuick.Layouts
import "../../controls"

ColumnLayout {
    id: page

    required property CardFlow flow
    // The logged-in profile's key UID: its keypair stops by a flow of its own.
    required property string profileKeyUid
    // The keypair to take off a card.
    property string stopKeyUid: ""

    // The keypair given, else the card's own.
    function begin(keyUid) {
        stopKeyUid = keyUid !== undefined && keyUid !== "" ? keyUid : (flow.module ? flow.module.keyUid : "")
        stopPhraseField.forceActiveFocus()
    }
    function takeFocus() { stopPhraseField.forceActiveFocus() }
    function clear() {
        stopPhraseField.text = ""
        stopPasswordField.text = ""
    }
    function submitStop() {
        if (!flow.phraseFits(stopPhraseField.text, stopKeyUid, qsTr("The recovery phrase is not the keypair's."))) return
        flow.page = "working"
        if (stopKeyUid === profileKeyUid)
            flow.module.startStopUsingQuilletForProfileKeyPair(stopPhraseField.text, stopPasswordField.text)
        else
            flow.module.startStopUsingQuilletForKeyPair(stopKeyUid, stopPhraseField.text, stopPasswordField.text)
    }

    visible: flow.page === "stop"
    spacing: Theme.spacing
    VLabel {
        objectName: "cardStopKeypairText"
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: page.flow.module && page.flow.page === "stop"
              ? qsTr("Keypair: %1").arg(page.flow.module.getKeyPairNameForKeyUid(page.stopKeyUid)) : ""
    }
    VTextField { id: stopPhraseField; objectName: "cardStopPhraseField"; secret: true; label: qsTr("Recovery phrase of the keypair"); placeholderText: label; Layout.fillWidth: true }
    VTextField { id: stopPasswordField; objectName: "cardStopPasswordField"; secret: true
        label: page.stopKeyUid === page.profileKeyUid ? qsTr("New password") : qsTr("Password")
        placeholderText: label; Layout.fillWidth: true
        onAccepted: submitStopButton.clicked() }
    VButton {
        id: submitStopButton
        objectName: "cardSubmitStopButton"
        primary: true
        destructive: true
        text: qsTr("Stop using the card")
        enabled: page.stopKeyUid !== "" && stopPhraseField.text !== "" && stopPasswordField.text !== ""
        onClicked: page.submitStop()
    }
}
