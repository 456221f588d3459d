// An entry of a menu in the theme's colours; `destructive` draws an entry that removes or
// leaves something in the danger colour. A hidden entry takes no room, a disabled one is
// dimmed, and the pointer moves the highlight as the arrow keys do.
import QtQuick
import QtQuick.Controls.Basic

MenuItem {
    id: entry

    property bool destructive: false

    height: visible ? implicitHeight : 0
    // Whatever the platform's hover setting: the menu follows the pointer.
    hoverEnabled: true
    Accessible.name: text
    contentItem: Text {
        leftPadding: entry.indicator && entry.checkable ? entry.indicator.width + entry.spacing : 0
        text: entry.text
        textFormat: Text.PlainText
        font.pixelSize: Theme.bodySize
        color: entry.destructive ? Theme.danger : entry.highlighted ? Theme.accentText : Theme.text
        opacity: entry.enabled ? 1.0 : 0.5
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 36
        color: entry.highlighted ? (entry.destructive ? Theme.errorFill : Theme.accent) : "transparent"
    }
}
