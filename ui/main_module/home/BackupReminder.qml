// The reminder to back up the recovery phrase, in the foot of the sections bar on every
// section while the phrase waits for its backup: the bar's foot is the one place every
// section leaves free, so nothing of a section moves when it comes or goes, and it covers
// no header. A click, Enter or Space leads to the backup on the Home Page. In a narrow
// window only its symbol shows, its words in a tool tip.
import QtQuick
import QtQuick.Controls.Basic
import "../../controls"

Button {
    id: reminder
    objectName: "backupReminder"

    // Whether it shows: the phrase waits for its backup.
    property bool due: false
    // The bar shows only its symbols.
    property bool narrow: false

    signal backupRequested()

    visible: due
    implicitHeight: narrow ? 40 : words.implicitHeight + 2 * Theme.spacing
    focusPolicy: Qt.StrongFocus
    text: qsTr("Back up your recovery phrase")
    Accessible.name: text
    Accessible.description: qsTr("It is not backed up yet, and it is the only way to restore your wallet")
    Keys.onReturnPressed: reminder.backupRequested()
    Keys.onEnterPressed: reminder.backupRequested()
    onClicked: reminder.backupRequested()
    ToolTip.visible: narrow && hovered
    ToolTip.delay: 500
    ToolTip.text: text

    contentItem: Item {
        implicitHeight: reminder.narrow ? glyph.implicitHeight : words.implicitHeight
        Text {
            id: glyph
            visible: reminder.narrow
            anchors.centerIn: parent
            text: "⚠"
            textFormat: Text.PlainText
            font.pixelSize: 18
            color: Theme.warning
            Accessible.ignored: true
        }
        Column {
            id: words
            visible: !reminder.narrow
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                width: parent.width
                text: "⚠ " + reminder.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.smallSize
                font.bold: true
                color: Theme.text
                Accessible.ignored: true
            }
            Text {
                width: parent.width
                text: reminder.Accessible.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.smallSize
                color: Theme.mutedText
                Accessible.ignored: true
            }
        }
    }
    background: Rectangle {
        radius: Theme.radius
        color: reminder.down ? Qt.darker(Theme.noticeFill, 1.1) : Theme.noticeFill
        border.width: reminder.activeFocus ? 2 : 1
        border.color: reminder.activeFocus ? Theme.focus : Theme.warning
    }
}
