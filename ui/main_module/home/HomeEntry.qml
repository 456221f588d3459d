// One entry of the Home Page's lists: a title, a line under it and a text at its end (a
// balance, a count), all plain text. The title and the line are names, messages and
// addresses of any length, cut short where the entry is narrower. A click, Enter or Space opens what it stands for;
// Tab reaches it.
import QtQuick
import "../../controls"

Rectangle {
    id: entry

    property string title: ""
    property string detail: ""
    property string trailing: ""
    // The colour of the round mark before the title, and the letter or emoji in it.
    property color markColor: Theme.accent
    property string mark: title.length > 0 ? title.charAt(0).toUpperCase() : ""
    // What the entry opens, for screen readers ("Opens the chat").
    property string opensText: ""

    signal activated()

    implicitWidth: 480
    implicitHeight: 56
    radius: Theme.radius
    color: entryMouse.containsMouse ? Theme.hover : Theme.surface
    border.color: activeFocus ? Theme.focus : Theme.border
    border.width: activeFocus ? 2 : 1
    activeFocusOnTab: true
    Keys.onReturnPressed: entry.activated()
    Keys.onEnterPressed: entry.activated()
    Keys.onSpacePressed: entry.activated()
    Accessible.role: Accessible.Button
    Accessible.name: trailing !== "" ? title + ", " + trailing : title
    Accessible.description: opensText
    Accessible.onPressAction: entry.activated()

    MouseArea {
        id: entryMouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: entry.activated()
    }

    Rectangle {
        id: markCircle
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacing
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        radius: 18
        color: entry.markColor
        Text {
            anchors.centerIn: parent
            text: entry.mark
            textFormat: Text.PlainText
            color: Theme.accentText
            font.family: Theme.emojiFamily
            font.pixelSize: 16
            font.bold: true
            Accessible.ignored: true
        }
    }

    Column {
        anchors.left: markCircle.right
        anchors.leftMargin: Theme.spacing
        anchors.right: trailingText.left
        anchors.rightMargin: Theme.spacing
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            width: parent.width
            text: entry.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            property bool elideOk: true
            color: Theme.text
            font.pixelSize: Theme.bodySize
            font.bold: true
            Accessible.ignored: true
        }
        Text {
            width: parent.width
            visible: text !== ""
            text: entry.detail
            textFormat: Text.PlainText
            elide: Text.ElideRight
            property bool elideOk: true
            maximumLineCount: 1
            color: Theme.mutedText
            font.pixelSize: Theme.smallSize
            Accessible.ignored: true
        }
    }

    Text {
        id: trailingText
        objectName: entry.objectName !== "" ? entry.objectName + "_trailing" : ""
        anchors.right: parent.right
        anchors.rightMargin: Theme.padding
        anchors.verticalCenter: parent.verticalCenter
        text: entry.trailing
        textFormat: Text.PlainText
        color: Theme.text
        font.pixelSize: Theme.bodySize
        Accessible.ignored: true
    }
}
