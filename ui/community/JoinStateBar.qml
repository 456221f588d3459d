// Over a community section the user has not joined: says where the user stands (a
// visitor, a request being sent, a request waiting for the community's answer) and lets a
// visitor ask to join. A joined member sees nothing.
import QtQuick
import QtQuick.Templates as T
import Veltrix.Chat
import "../controls"
import "../communities"

Rectangle {
    id: bar
    objectName: "joinStateBar"

    // The community's name (other people's text: plain) and the user's standing in it.
    property string communityName: ""
    property bool joined: true
    // A request of the user's own that the community has not answered yet.
    property bool requestPending: false
    // The section's request-to-join state: none, being sent, or waiting for an answer.
    property int requestToJoinState: RequestToJoinState.None

    // With the portal, whether the user's own request waits is read from its list, which
    // follows each request, answer and cancel.
    readonly property bool ownRequestPending: portalModule && joinRequests && communityId !== ""
        ? joinRequests.myPendingRequests.indexOf(communityId) >= 0 : requestPending

    // "joined", "requesting", "pending" or "spectating".
    readonly property string joinState: joined ? "joined"
        : requestToJoinState === RequestToJoinState.InProgress ? "requesting"
        : ownRequestPending ? "pending"
        : !portalModule && requestToJoinState === RequestToJoinState.Pending ? "pending"
        : "spectating"

    // The community is the active section; the portal's join dialog asks to join it
    // with the addresses the user shares.
    property CommunitiesView portalModule: null
    // The communities where the user's own request waits, beside the portal's view.
    property var joinRequests: null
    property MainModuleView mainModuleView: null
    // Only a community section's id is a community's: the personal chats' (the user's
    // key) and another section's, while this bar is on its way out, are not asked about.
    readonly property string communityId: mainModuleView && mainModuleView.activeSection
        && mainModuleView.activeSection.sectionType === SectionType.Community
        ? mainModuleView.activeSection.id : ""

    // Without the portal (a window without its module) the section sends the request itself.
    signal requestToJoin()

    visible: !joined
    height: visible ? 52 : 0
    color: joinState === "pending" ? Theme.pendingFill : Theme.noticeFill
    Accessible.role: Accessible.StaticText
    Accessible.name: joinText.text

    Text {
        id: joinText
        objectName: "joinStateText"
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.leftMargin: Theme.padding
        anchors.right: requestButton.visible ? requestButton.left
            : cancelRequestButton.visible ? cancelRequestButton.left : parent.right
        anchors.rightMargin: Theme.spacing
        text: bar.joinState === "requesting" ? qsTr("Sending your request to join %1…").arg(ShownText.line(bar.communityName))
            : bar.joinState === "pending" ? qsTr("Your request to join %1 is waiting for an answer.").arg(ShownText.line(bar.communityName))
            : qsTr("You are viewing %1 as a visitor; join it to take part.").arg(ShownText.line(bar.communityName))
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
        onClicked: {
            if (bar.portalModule) joinDialog.openFor(bar.communityId, bar.communityName)
            else bar.requestToJoin()
        }
    }

    // The user's own request, waiting for an answer, can be taken back.
    VButton {
        id: cancelRequestButton
        objectName: "cancelRequestToJoin"
        visible: bar.joinState === "pending" && !!bar.portalModule
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.right
        anchors.rightMargin: Theme.padding
        implicitWidth: 140
        text: qsTr("Cancel request")
        Accessible.name: text
        onClicked: bar.portalModule.cancelRequestToJoinCommunity(bar.communityId)
    }

    JoinCommunityDialog {
        id: joinDialog
        parent: T.Overlay.overlay
        communitiesModule: bar.portalModule
        mainModule: bar.mainModuleView
    }
}
