// One word of the new recovery phrase asked back: the step goes on only with that word.
// The popup asks two, the first (`askedIndex` 1) and the second (2).
import QtQuick
import "../../controls"

Column {
    id: page
    objectName: "addAccountWord" + askedIndex + "Page"

    // The popup's current step and the phrase's words.
    required property var step
    required property var phraseWords
    // Which of the two asked words this is, and its number in the phrase (from one).
    required property int askedIndex
    required property int wordNumber

    readonly property bool matches: phraseWords.length >= wordNumber
                                    && wordField.text.trim().toLowerCase() === phraseWords[wordNumber - 1]
    function reset() { wordField.text = "" }
    function submitWord() { if (matches) step.doPrimaryAction() }

    spacing: Theme.spacing
    width: 420
    VTextField {
        id: wordField
        objectName: "addAccountWord" + page.askedIndex + "Field"
        width: parent.width
        label: qsTr("Word number %1").arg(page.wordNumber)
        placeholderText: qsTr("Word number %1").arg(page.wordNumber)
        onAccepted: page.submitWord()
    }
    VButton {
        objectName: "addAccountWord" + page.askedIndex + "Button"
        primary: true
        text: qsTr("Continue")
        enabled: page.matches
        onClicked: page.submitWord()
    }
}
