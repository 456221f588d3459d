// The line that opens a run of messages: the sender's name, the time and, for a pinned
// message, its mark. The name is another person's text: plain text, its control and
// formatting characters as visible marks. The time and the mark stand on the name's
// baseline after it, as children of the name's label, so that the header makes no row
// of its own.
import QtQuick
import Veltrix.Chat
import "../controls"

VLabel {
    id: header
    // The row (MessageDelegate) of the message.
    required property var row
    // The width of the message's text column; the name leaves room for the rest.
    required property real availableWidth

    objectName: "messageHeader_" + header.row.messageId
    text: ShownText.line(header.row.senderDisplayName)
    font.bold: true
    wrapMode: Text.NoWrap
    elide: Text.ElideRight
    width: Math.min(implicitWidth, header.availableWidth - 120)

    VLabel {
        id: time
        x: header.width + Theme.spacing / 2
        anchors.baseline: header.baseline
        text: Qt.formatDateTime(new Date(header.row.timestamp), "hh:mm")
        color: Theme.mutedText
        font.pixelSize: Theme.smallSize
        wrapMode: Text.NoWrap
    }
    Loader {
        active: header.row.pinned
        visible: active
        x: time.x + time.width + Theme.spacing / 2
        anchors.baseline: header.baseline
        // The loader stands on the label's baseline, not on its own top.
        // qmllint disable type
        baselineOffset: item ? item.baselineOffset : 0
        // qmllint enable type
        sourceComponent: VLabel {
            text: qsTr("Pinned")
            color: Theme.accent
            font.pixelSize: Theme.smallSize
        }
    }
}
