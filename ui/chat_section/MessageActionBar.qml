// The small bar a hovered message shows at its top right: react, reply and the rest of
// the message's menu. The keyboard reaches the same actions through the menu (the menu
// key or Shift+F10 on the focused message), so the bar takes no focus of its own.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"

Rectangle {
    id: bar
    // The row (MessageDelegate) of the message.
    required property var row

    signal reactRequested()
    signal replyRequested()
    signal moreRequested()

    objectName: "messageActionBar_" + bar.row.messageId
    implicitWidth: buttons.implicitWidth + 4
    implicitHeight: buttons.implicitHeight + 4
    radius: Theme.radius
    color: Theme.surface
    border.color: Theme.border
    Accessible.role: Accessible.ToolBar
    Accessible.name: qsTr("Message actions")

    component BarButton: ToolButton {
        id: barButton
        required property string glyph
        required property string label
        implicitWidth: 30
        implicitHeight: 28
        focusPolicy: Qt.NoFocus
        display: AbstractButton.TextOnly
        text: barButton.label
        Accessible.name: barButton.label
        ToolTip.visible: hovered
        ToolTip.text: barButton.label
        ToolTip.delay: 400
        contentItem: Text {
            text: barButton.glyph
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: Theme.text
            opacity: barButton.enabled ? 1.0 : 0.4
            font.pixelSize: Theme.bodySize + 1
        }
        background: Rectangle {
            radius: Theme.radius - 2
            color: barButton.hovered ? Theme.hoverTint : "transparent"
        }
    }

    Row {
        id: buttons
        anchors.centerIn: parent
        spacing: 0
        BarButton {
            objectName: "messageActionReact"
            glyph: "\u263A"
            label: qsTr("Add reaction")
            enabled: !bar.row.deleted
            onClicked: bar.reactRequested()
        }
        BarButton {
            objectName: "messageActionReply"
            glyph: "\u21A9"
            label: qsTr("Reply")
            enabled: !bar.row.deleted
            onClicked: bar.replyRequested()
        }
        BarButton {
            objectName: "messageActionMore"
            glyph: "\u22EF"
            label: qsTr("More actions")
            onClicked: bar.moreRequested()
        }
    }
}
