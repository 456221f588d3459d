// Over a community section the user has not joined: says where the user stands (a
// visitor, a request being sent, a request waiting for the community's answer) and lets a
// visitor ask to join. A joined member sees nothing.
import QtQuick
import "../controls"

Rectangle {
    id: bar
    objectName: "joinStateBar"

    // The community's name (other people's text: plain) and the user's standing in it.
    property string communityName: ""
    property bool joined: true
    // A request of the user's own that the community has not answered yet.
    property bool requestPending: false
    // The section's request-to-join state: 0 none, 1 being sent, 2 waiting for an answer.
    property int requestToJoinState: 0

    // "joined", "requesting", "pending" or "spectating".
    readonly property string joinState: joined ? "joined"
        : requestToJoinState === 1 ? "requesting"
        : (requestPending || requestToJoinState === 2) ? "pending"
        : "spectating"

    signal requestToJoin()

    visible: !joined
    height: visible ? 52 : 0
    color: joinState === "pending" ? "#e8f0fe" : "#fff4e5"
    Accessible.role: Accessible.StaticText
    Accessible.name: joinText.text

    Text {
        id: joinText
        objectName: "joinStateText"
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.leftMargin: Theme.padding
        anchors.right: requestButton.visible ? requestButton.left : parent.right
        anchors.rightMargin: Theme.spacing
        text: bar.joinState === "requesting" ? qsTr("Sending your request to join %1…").arg(bar.communityName)
            : bar.joinState === "pending" ? qsTr("Your request to join %1 is waiting for an answer.").arg(bar.communityName)
            : qsTr("You are viewing %1 as a visitor; join it to take part.").arg(bar.communityName)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.text
        font.pixelSize: Theme.bodySize
    }

    VButton {
        id: requestButton
        objectName: "requestToJoinButton"
        visible: bar.joinState === "spectating"
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.right
        anchors.rightMargin: Theme.padding
        implicitWidth: 140
        primary: true
        text: qsTr("Request to join")
        onClicked: bar.requestToJoin()
    }
}
