// The stickers button's mark: a sticker, a rounded square with its lower right corner
// peeled back, drawn in the text colour of the theme.
import QtQuick
import "../controls"

Item {
    id: icon
    implicitWidth: 20
    implicitHeight: 20
    opacity: icon.enabled ? 1.0 : 0.5

    Rectangle {
        id: sheet
        anchors.centerIn: parent
        width: 18
        height: 18
        radius: 5
        color: "transparent"
        border.width: 2
        border.color: Theme.text
    }
    // The peeled corner: the sheet's corner covered, and the fold drawn over it.
    Rectangle {
        x: sheet.x + sheet.width - 9
        y: sheet.y + sheet.height - 9
        width: 10
        height: 10
        color: Theme.surface
    }
    Rectangle {
        x: sheet.x + sheet.width - 10
        y: sheet.y + sheet.height - 10
        width: 10
        height: 10
        radius: 3
        color: "transparent"
        border.width: 2
        border.color: Theme.text
    }
    Rectangle {
        x: sheet.x + sheet.width - 11
        y: sheet.y + sheet.height - 3
        width: 14
        height: 2
        rotation: -45
        color: Theme.text
    }
}
