// A step that tells one thing and goes on by its one button: the note before a new
// recovery phrase is shown, and the note on keeping it once it was checked.
import QtQuick
import "../../controls"

Column {
    id: page

    // The popup's current step (its primary action goes on).
    required property var step
    // What the step tells, and its button's text and objectName.
    required property string notice
    required property string buttonText
    required property string buttonName

    spacing: Theme.spacing
    width: 420
    VLabel {
        width: parent.width
        wrapMode: Text.Wrap
        text: page.notice
    }
    VButton {
        objectName: page.buttonName
        primary: true
        text: page.buttonText
        onClicked: page.step.doPrimaryAction()
    }
}
