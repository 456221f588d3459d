// The first row of a chat once all of it is loaded: its name and where it begins.
import QtQuick
import Veltrix.Chat
import "../controls"

Column {
    id: identifierRow
    objectName: "chatIdentifierRow"
    // The chat's name, as the row's sender name carries it; plain text, its control and
    // formatting characters as visible marks.
    property string chatName: ""

    padding: Theme.padding
    spacing: 4

    VLabel {
        objectName: "chatIdentifierName"
        text: ShownText.line(identifierRow.chatName)
        font.pixelSize: Theme.headingSize
    }
    VLabel {
        text: qsTr("The beginning of this chat")
        color: Theme.mutedText
        font.pixelSize: Theme.smallSize
    }
}
