// The delivery state of one of the user's messages as a small mark: a ring while it is
// being sent, one tick once sent, two once delivered, a red "!" when it never left.
// Its name says the state in words, for screen readers and the tooltip.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"

Item {
    id: mark
    // The row's outgoingStatus: "sending", "sent", "delivered", "expired" or "".
    required property string status

    readonly property bool failed: mark.status === "expired"
    readonly property string label: {
        switch (mark.status) {
        case "sending": return qsTr("Sending")
        case "sent": return qsTr("Sent")
        case "delivered": return qsTr("Delivered")
        case "expired": return qsTr("Not sent")
        default: return ""
        }
    }

    visible: label !== ""
    implicitWidth: 20
    implicitHeight: 16
    Accessible.role: Accessible.Indicator
    Accessible.name: mark.label

    HoverHandler {
        id: pointer
    }
    ToolTip.visible: pointer.hovered
    ToolTip.text: mark.label
    ToolTip.delay: 400

    // Sent and delivered: one or two ticks.
    Text {
        visible: mark.status === "sent" || mark.status === "delivered"
        anchors.centerIn: parent
        text: mark.status === "delivered" ? "\u2713\u2713" : "\u2713"
        textFormat: Text.PlainText
        color: mark.status === "delivered" ? Theme.accent : Theme.mutedText
        font.pixelSize: Theme.bodySize
        font.letterSpacing: mark.status === "delivered" ? -5 : 0
    }
    // Sending: a ring; not sent: a red disc with "!". Made only while the message is in
    // one of these states, which most messages have left.
    Loader {
        active: mark.status === "sending" || mark.failed
        visible: active
        anchors.centerIn: parent
        sourceComponent: mark.failed ? failedDisc : ring
    }
    Component {
        id: ring
        Rectangle {
            width: 10
            height: 10
            radius: 5
            color: "transparent"
            border.width: 1.5
            border.color: Theme.mutedText
        }
    }
    Component {
        id: failedDisc
        Rectangle {
            width: 14
            height: 14
            radius: 7
            color: Theme.danger
            Text {
                anchors.centerIn: parent
                text: "!"
                textFormat: Text.PlainText
                color: Theme.accentText
                font.pixelSize: 11
                font.bold: true
            }
        }
    }
}
