// Over a community section the user only looks at (spectates) without having joined:
// says so, with the community's name, so the visitor knows why posting is not open.
import QtQuick
import "../controls"

Rectangle {
    id: bar
    objectName: "joinStateBar"

    // The community's name (other people's text: plain) and whether the user joined.
    property string communityName: ""
    property bool joined: true

    visible: !joined
    height: visible ? 36 : 0
    color: "#fff4e5"
    Accessible.role: Accessible.StaticText
    Accessible.name: joinText.text

    Text {
        id: joinText
        objectName: "joinStateText"
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.leftMargin: Theme.padding
        text: qsTr("You are viewing %1 as a visitor; join it to take part.").arg(bar.communityName)
        textFormat: Text.PlainText
        color: Theme.text
    }
}
