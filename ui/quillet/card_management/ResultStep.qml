// How the last flow went, in plain words, and the way back to the overview.
import QtQuick
import QtQuick.Layouts
import "../../controls"

ColumnLayout {
    id: page

    required property CardFlow flow
    // Back was pressed: the dialog clears its steps and shows the overview.
    signal backRequested()

    function begin() { closeResultButton.forceActiveFocus() }

    visible: flow.page === "result"
    spacing: Theme.spacing
    VLabel {
        objectName: "cardResultText"
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: page.flow.resultText
        color: page.flow.resultOk ? Theme.text : Theme.danger
    }
    VButton {
        id: closeResultButton
        objectName: "cardResultBackButton"
        text: qsTr("Back")
        onClicked: page.backRequested()
    }
}
