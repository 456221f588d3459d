// Shown while the card library waits for the card: asks for it, and Dismiss gives the
// waiting operation up.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import "../controls"

VDialog {
    id: prompt
    objectName: "cardPrompt"
    title: qsTr("Insert your card")

    // The card channel module's view.
    property var channel: null
    readonly property bool waiting: !!channel && channel.quilletChannelState === "waiting-for-card"

    initialFocus: dismissButton
    closePolicy: Popup.NoAutoClose
    onWaitingChanged: waiting ? open() : close()

    contentItem: ColumnLayout {
        spacing: Theme.spacing
        VLabel {
            objectName: "cardPromptText"
            text: qsTr("Put the card in the reader to go on.")
        }
        VButton {
            id: dismissButton
            objectName: "cardPromptDismissButton"
            text: qsTr("Dismiss")
            Keys.onEscapePressed: clicked()
            onClicked: if (prompt.channel) prompt.channel.quilletDismissed()
        }
    }
}
