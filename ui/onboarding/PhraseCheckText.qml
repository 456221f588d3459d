// What is wrong with a recovery phrase as it is typed, shown beside its field: the
// word count against the lengths a phrase has, the words that are not on the word
// list, or a checksum that does not hold. Empty before anything is typed.
import QtQuick
import "../controls"

VLabel {
    id: line

    required property var module
    required property string phrase
    // {wordCount, unknownWords, valid}, checked by the module on every change.
    readonly property var check: module.checkPhrase(phrase)
    readonly property bool valid: check.valid === true
    readonly property int wordCount: check.wordCount ?? 0
    readonly property var unknownWords: check.unknownWords ?? []
    readonly property bool countRight: wordCount === 12 || wordCount === 18 || wordCount === 24

    font.pixelSize: Theme.smallSize
    color: wordCount === 0 || valid ? Theme.mutedText : Theme.danger
    visible: wordCount > 0
    Accessible.role: Accessible.StaticText
    text: {
        const count = wordCount === 1 ? qsTr("1 word") : qsTr("%1 words").arg(wordCount)
        if (wordCount === 0) return ""
        if (unknownWords.length > 0)
            return qsTr("%1. Not on the word list: %2").arg(count).arg(unknownWords.join(", "))
        if (!countRight) return qsTr("%1. A phrase has 12, 18 or 24 words.").arg(count)
        if (!valid) return qsTr("%1. These words do not form a valid phrase: check each one.").arg(count)
        return qsTr("%1. A valid phrase.").arg(count)
    }
}
