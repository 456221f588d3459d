// Shown over the whole window while the card library waits for a reader or a card,
// whichever screen or dialog started the card operation: asks for what is missing,
// and Dismiss gives the waiting operation up.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import "../controls"

VDialog {
    id: prompt
    objectName: "cardPrompt"
    title: reader ? qsTr("Connect a card reader") : qsTr("Insert your card")

    // The card channel module's view.
    property var channel: null
    readonly property string channelState: channel ? channel.quilletChannelState : ""
    readonly property bool reader: channelState === "waiting-for-reader"
    readonly property bool waiting: reader || channelState === "waiting-for-card"

    // Above every other dialog: the one that started the operation waits under it.
    z: 1000
    width: Math.min(420, parent ? parent.width - 2 * Theme.padding : 420)
    initialFocus: dismissButton
    closePolicy: Popup.NoAutoClose
    onWaitingChanged: waiting ? open() : close()
    Component.onCompleted: if (waiting) open()

    contentItem: ColumnLayout {
        spacing: Theme.spacing
        VLabel {
            objectName: "cardPromptText"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: prompt.reader ? qsTr("Connect the card reader to this computer to go on.")
                                : qsTr("Put the card in the reader to go on.")
        }
        VButton {
            id: dismissButton
            objectName: "cardPromptDismissButton"
            text: qsTr("Dismiss")
            Accessible.name: qsTr("Dismiss: give the card operation up")
            Keys.onEscapePressed: clicked()
            onClicked: if (prompt.channel) prompt.channel.quilletDismissed()
        }
    }
}
