// Importing a recovery phrase: the words, whether they make a keypair the wallet does not
// have yet, and the new keypair's name.
import QtQuick
import "../../controls"

Column {
    id: page
    objectName: "addAccountEnterPhrasePage"

    // The add-account module's view and the popup's current step.
    required property var module
    required property var step

    readonly property bool phraseAccepted: phraseField.text.trim() !== "" && phraseNameField.text.trim() !== ""
                                           && !!module && module.validSeedPhrase(phraseField.text)
    function reset() {
        phraseField.text = ""
        phraseNameField.text = ""
    }
    function submitPhrase() {
        if (!phraseAccepted) return
        module.changeSeedPhrase(phraseField.text)
        module.setNewKeyPairName(phraseNameField.text.trim())
        phraseField.text = ""
        step.doPrimaryAction()
    }

    spacing: Theme.spacing
    width: 420
    VTextField {
        id: phraseField
        objectName: "addAccountPhraseField"
        width: parent.width
        secret: true
        label: qsTr("Recovery phrase")
        placeholderText: qsTr("The words, separated by spaces")
        onAccepted: page.submitPhrase()
    }
    VLabel {
        objectName: "addAccountPhraseMark"
        visible: phraseField.text.trim() !== ""
        width: parent.width
        wrapMode: Text.Wrap
        text: page.module && page.module.validSeedPhrase(phraseField.text)
              ? qsTr("A keypair the wallet does not have yet")
              : qsTr("Not a recovery phrase of a new keypair")
    }
    VTextField {
        id: phraseNameField
        objectName: "addAccountPhraseNameField"
        width: parent.width
        label: qsTr("Keypair name")
        placeholderText: qsTr("Keypair name")
        maximumLength: 20
        onAccepted: page.submitPhrase()
    }
    VButton {
        objectName: "addAccountPhraseContinueButton"
        primary: true
        text: qsTr("Continue")
        enabled: page.phraseAccepted
        onClicked: page.submitPhrase()
    }
}
