// One emoji of the emoji picker: the glyph in the colour emoji font, its name for the
// screen reader and as a tooltip. A click picks it; the keyboard moves between cells in the
// picker's grid, so a cell takes the focus only where the picker gives it (the recent
// row's cells take Tab, and Enter picks).
import QtQuick
import QtQuick.Controls.Basic
import "../controls"

ToolButton {
    id: cell
    required property string emoji
    required property string name
    // The grid's current cell while the grid holds the keyboard.
    property bool current: false
    signal chosen(string emoji)

    implicitWidth: 40
    implicitHeight: 40
    focusPolicy: Qt.NoFocus
    text: cell.emoji
    Accessible.name: cell.name !== "" ? cell.name : cell.emoji
    ToolTip.visible: hovered && cell.name !== ""
    ToolTip.text: cell.name
    ToolTip.delay: 600
    contentItem: Text {
        // The emoji font joins a sequence (a couple, a heart on fire) only without the
        // presentation selectors inside it; what is picked keeps them.
        text: cell.emoji.indexOf("\u200D") >= 0 ? cell.emoji.replace(/\uFE0F/g, "") : cell.emoji
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: Theme.emojiFamily
        font.pixelSize: 22
    }
    background: Rectangle {
        radius: Theme.radius - 2
        color: cell.current ? Theme.selected : cell.hovered ? Theme.hoverTint : "transparent"
        border.width: cell.current || cell.activeFocus ? 2 : 0
        border.color: Theme.focus
    }
    Keys.onReturnPressed: cell.chosen(cell.emoji)
    Keys.onEnterPressed: cell.chosen(cell.emoji)
    onClicked: cell.chosen(cell.emoji)
}
