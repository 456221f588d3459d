// The new recovery phrase, its words numbered, to be written down.
import QtQuick
import "../../controls"

Column {
    id: page
    objectName: "addAccountDisplayPhrasePage"

    // The popup's current step, and the phrase's words while it is shown.
    required property var step
    required property var words

    spacing: Theme.spacing
    width: 420
    Flow {
        objectName: "addAccountPhraseWords"
        width: parent.width
        spacing: Theme.spacing / 2
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Recovery phrase")
        Repeater {
            model: page.words
            delegate: VLabel {
                required property string modelData
                required property int index
                objectName: "addAccountPhraseWord_" + (index + 1)
                textFormat: Text.PlainText
                text: (index + 1) + ". " + modelData
            }
        }
    }
    VButton {
        objectName: "addAccountPhraseShownButton"
        primary: true
        text: qsTr("I wrote it down")
        onClicked: page.step.doPrimaryAction()
    }
}
