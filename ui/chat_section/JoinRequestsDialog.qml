// Answers a request to join the community, picked by its request id.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"

VDialog {
    id: dialog
    objectName: "joinRequestsDialog"

    required property var sectionModule

    title: qsTr("Requests to join")
    initialFocus: requestField

    function requestId() { return requestField.text.trim() }

    contentItem: Column {
        spacing: Theme.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        VTextField { id: requestField; objectName: "joinRequestIdField"; label: qsTr("Request id"); placeholderText: label; KeyNavigation.tab: acceptButton }
        Row {
            spacing: Theme.spacing
            VButton { id: acceptButton; objectName: "acceptRequestToJoinCommunity"; primary: true; enabled: dialog.requestId() !== ""; text: qsTr("Accept"); KeyNavigation.tab: declineButton; onClicked: dialog.sectionModule.acceptRequestToJoinCommunity(dialog.requestId(), dialog.sectionModule.getMySectionId()) }
            VButton { id: declineButton; objectName: "declineRequestToJoinCommunity"; text: qsTr("Decline"); KeyNavigation.tab: closeButton; onClicked: dialog.sectionModule.declineRequestToJoinCommunity(dialog.requestId(), dialog.sectionModule.getMySectionId()) }
            VButton { id: closeButton; objectName: "closeJoinRequests"; text: qsTr("Close"); KeyNavigation.tab: requestField; onClicked: dialog.close() }
        }
    }
}
