// A filled pill with a count of unread things; with no count, a dot.
import QtQuick

Rectangle {
    id: badge

    property int count: 0
    // Quieter for what the user muted.
    property bool quiet: false

    implicitWidth: count > 0 ? Math.max(20, label.implicitWidth + 10) : 10
    implicitHeight: count > 0 ? 20 : 10
    radius: height / 2
    color: quiet ? Theme.mutedText : Theme.badge
    Accessible.role: Accessible.StaticText

    Text {
        id: label
        anchors.centerIn: parent
        visible: badge.count > 0
        text: badge.count > 99 ? "99+" : String(badge.count)
        textFormat: Text.PlainText
        color: Theme.accentText
        font.pixelSize: 12
        font.bold: true
    }
}
