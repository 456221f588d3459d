// Importing a recovery phrase: the words, whether the wallet holds their keypair already,
// and the new keypair's name.
import QtQuick
import "../../controls"

Column {
    id: page
    objectName: "addAccountEnterPhrasePage"

    // The add-account module's view and the popup's current step.
    required property var module
    required property var step

    // The words as the module takes them: one space between each.
    readonly property string phrase: phraseField.text.trim().split(/\s+/).join(" ")
    // Whether the wallet lacks the phrase's keypair; the words themselves are checked
    // when the keypair's first address is derived.
    readonly property bool newKeypair: phrase !== "" && !!module && module.validSeedPhrase(phrase)
    readonly property bool phraseAccepted: newKeypair && phraseNameField.text.trim() !== ""
    function reset() {
        phraseField.text = ""
        phraseNameField.text = ""
    }
    function submitPhrase() {
        if (!phraseAccepted) return
        module.changeSeedPhrase(page.phrase)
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
        visible: page.phrase !== ""
        width: parent.width
        wrapMode: Text.Wrap
        text: page.newKeypair ? qsTr("The wallet does not hold this keypair yet")
                              : qsTr("The wallet holds this keypair already")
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
