// A new profile's recovery phrase, numbered in a grid with a Copy button. "I wrote it
// down" then asks for three of its words, picked at random; only when all three are
// right does `confirmed` ask the caller to remove the phrase. A wrong word is named
// by its number.
import QtQuick
import "../controls"

FocusScope {
    id: backup

    required property string phrase
    readonly property var words: phrase === "" ? [] : phrase.split(" ")
    // Whether the three words are asked for (else the phrase is shown).
    property bool quizShown: false
    // The positions asked for, counted from 0, in increasing order.
    property var asked: []
    property string quizError: ""
    signal confirmed()

    Keys.onEscapePressed: if (quizShown) showPhrase()
    implicitHeight: quizShown ? quizColumn.implicitHeight : phraseColumn.implicitHeight

    function startQuiz() {
        const picked = []
        while (picked.length < Math.min(3, words.length)) {
            const position = Math.floor(Math.random() * words.length)
            if (picked.indexOf(position) < 0) picked.push(position)
        }
        asked = picked.sort((a, b) => a - b)
        quizError = ""
        answer0.text = ""
        answer1.text = ""
        answer2.text = ""
        quizShown = true
        answer0.forceActiveFocus(Qt.TabFocusReason)
    }

    function showPhrase() {
        quizShown = false
        quizError = ""
        writtenDownButton.forceActiveFocus(Qt.TabFocusReason)
    }

    function answerOf(slot) { return [answer0, answer1, answer2][slot].text.trim().toLowerCase() }

    function check() {
        const wrong = []
        for (let slot = 0; slot < asked.length; ++slot)
            if (answerOf(slot) !== words[asked[slot]]) wrong.push(asked[slot] + 1)
        if (wrong.length === 1) quizError = qsTr("Word %1 is not right.").arg(wrong[0])
        else if (wrong.length > 1) quizError = qsTr("Words %1 are not right.").arg(wrong.join(", "))
        else { quizError = ""; backup.confirmed() }
        if (wrong.length > 0) {
            const field = [answer0, answer1, answer2][asked.indexOf(wrong[0] - 1)]
            field.selectAll()
            field.forceActiveFocus(Qt.TabFocusReason)
        }
    }

    Column {
        id: phraseColumn
        visible: !backup.quizShown
        width: parent.width
        spacing: Theme.spacing

        Grid {
            id: grid
            objectName: "recoveryPhraseText"
            // The whole phrase, for whoever reads the grid as one.
            readonly property string text: backup.phrase
            columns: 3
            spacing: Theme.spacing / 2
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Recovery phrase, %1 words").arg(backup.words.length)

            Repeater {
                model: backup.words
                delegate: Rectangle {
                    id: cell
                    required property int index
                    required property string modelData
                    objectName: "recoveryPhraseWord_" + index
                    width: (phraseColumn.width - 2 * grid.spacing) / 3
                    height: 36
                    radius: Theme.radius
                    color: Theme.background
                    border.color: Theme.border
                    Accessible.role: Accessible.ListItem
                    Accessible.name: qsTr("%1. %2").arg(index + 1).arg(modelData)
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.spacing
                        spacing: Theme.spacing / 2
                        VLabel {
                            width: 24
                            horizontalAlignment: Text.AlignRight
                            color: Theme.mutedText
                            font.pixelSize: Theme.smallSize
                            anchors.baseline: word.baseline
                            text: String(cell.index + 1)
                        }
                        VLabel {
                            id: word
                            font.family: "monospace"
                            text: cell.modelData
                        }
                    }
                }
            }
        }
        // Holds the phrase for the clipboard only; never shown.
        TextEdit {
            id: clipboardText
            visible: false
            text: backup.phrase
            textFormat: TextEdit.PlainText
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: writtenDownButton
                objectName: "phraseWrittenDownButton"
                primary: true
                focus: true
                text: qsTr("I wrote it down")
                KeyNavigation.tab: copyButton
                onClicked: backup.startQuiz()
            }
            VButton {
                id: copyButton
                objectName: "copyPhraseButton"
                text: qsTr("Copy")
                Accessible.name: qsTr("Copy the recovery phrase")
                KeyNavigation.tab: writtenDownButton
                onClicked: {
                    clipboardText.selectAll()
                    clipboardText.copy()
                    clipboardText.deselect()
                }
            }
        }
    }

    Column {
        id: quizColumn
        objectName: "phraseQuiz"
        visible: backup.quizShown
        width: parent.width
        spacing: Theme.spacing

        VLabel {
            width: parent.width
            text: qsTr("To confirm that you wrote it down, type these words of your phrase.")
        }
        VTextField {
            id: answer0
            objectName: "phraseQuizField_0"
            width: parent.width
            label: qsTr("Word %1").arg((backup.asked[0] ?? 0) + 1)
            placeholderText: label
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            KeyNavigation.tab: answer1
            onAccepted: answer1.forceActiveFocus(Qt.TabFocusReason)
            onTextChanged: backup.quizError = ""
        }
        VTextField {
            id: answer1
            objectName: "phraseQuizField_1"
            width: parent.width
            label: qsTr("Word %1").arg((backup.asked[1] ?? 0) + 1)
            placeholderText: label
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            KeyNavigation.tab: answer2
            onAccepted: answer2.forceActiveFocus(Qt.TabFocusReason)
            onTextChanged: backup.quizError = ""
        }
        VTextField {
            id: answer2
            objectName: "phraseQuizField_2"
            width: parent.width
            label: qsTr("Word %1").arg((backup.asked[2] ?? 0) + 1)
            placeholderText: label
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            KeyNavigation.tab: confirmButton
            onAccepted: backup.check()
            onTextChanged: backup.quizError = ""
        }
        ErrorText {
            objectName: "phraseQuizErrorText"
            width: parent.width
            text: backup.quizError
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: confirmButton
                objectName: "phraseQuizConfirmButton"
                primary: true
                enabled: answer0.text !== "" && answer1.text !== "" && answer2.text !== ""
                text: qsTr("Confirm")
                KeyNavigation.tab: showAgainButton
                onClicked: backup.check()
            }
            VButton {
                id: showAgainButton
                objectName: "phraseQuizBackButton"
                text: qsTr("Show the phrase again")
                KeyNavigation.tab: answer0
                onClicked: backup.showPhrase()
            }
        }
    }
}
