// Opens a community by its key (or follows a link to a community the client does not
// hold): the fetch runs with the time it is allowed shown as a countdown, and can be
// cancelled, retried after a failure, or end as not found, which returns to the section
// that was open before.
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import "../controls"

VDialog {
    id: dialog
    objectName: "openCommunityByKey"

    property CommunitiesView communitiesModule: null
    // "", "fetching", "cancelled", "failed" or "found".
    property string fetchState: ""
    property string communityId: ""
    property string channelUuid: ""
    property int secondsLeft: 0

    title: qsTr("Open a community")
    initialFocus: keyField

    function openToEnter() {
        keyField.text = ""
        fetchState = ""
        open()
    }
    function start() {
        var key = keyField.text.trim()
        if (key === "" || !communitiesModule) return
        communitiesModule.retryCommunityFetch(key, "")
    }

    function fetchStarted(communityId, channelUuid, timeoutSeconds) {
        dialog.communityId = communityId
        dialog.channelUuid = channelUuid
        keyField.text = communityId
        dialog.secondsLeft = timeoutSeconds
        dialog.fetchState = "fetching"
        fetchTimeout.interval = timeoutSeconds * 1000
        fetchTimeout.restart()
        countdown.restart()
        if (!dialog.visible) dialog.open()
    }

    // A fetch started anywhere (a link too) shows here.
    Connections {
        target: dialog.communitiesModule
        function onCommunityFetchStarted(communityId, channelUuid, requestId, timeoutSeconds) {
            dialog.fetchStarted(communityId, channelUuid, timeoutSeconds)
        }
        function onCommunityFetchCompleted(communityId, requestId) {
            if (communityId !== dialog.communityId) return
            dialog.stopTimers()
            dialog.fetchState = "found"
            dialog.close()
        }
        function onCommunityFetchFailed(communityId, requestId) {
            if (communityId !== dialog.communityId) return
            dialog.stopTimers()
            dialog.fetchState = "failed"
        }
        function onCommunityFetchCancelled(communityId, requestId) {
            if (communityId !== dialog.communityId) return
            dialog.stopTimers()
            dialog.fetchState = "cancelled"
        }
    }
    function stopTimers() {
        fetchTimeout.stop()
        countdown.stop()
    }

    Timer {
        id: fetchTimeout
        objectName: "communityFetchTimeout"
        repeat: false
        onTriggered: if (dialog.communitiesModule) dialog.communitiesModule.timeoutPendingCommunityFetch()
    }
    Timer {
        id: countdown
        interval: 1000
        repeat: true
        onTriggered: if (dialog.secondsLeft > 0) dialog.secondsLeft -= 1
    }

    contentItem: Column {
        spacing: Theme.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        VTextField {
            id: keyField
            objectName: "communityKeyField"
            label: qsTr("Community key")
            placeholderText: label
            enabled: dialog.fetchState !== "fetching"
            KeyNavigation.tab: openButton
            onAccepted: dialog.start()
        }
        VLabel {
            objectName: "communityFetchState"
            width: Theme.fieldWidth
            text: dialog.fetchState === "fetching" ? qsTr("Looking for the community… %1 s").arg(dialog.secondsLeft)
                : dialog.fetchState === "cancelled" ? qsTr("The search was cancelled")
                : dialog.fetchState === "failed" ? qsTr("The community was not found")
                : ""
            visible: text !== ""
            color: dialog.fetchState === "failed" ? Theme.danger : Theme.mutedText
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: openButton
                objectName: "openCommunityButton"
                primary: true
                visible: dialog.fetchState === ""
                enabled: keyField.text.trim() !== ""
                text: qsTr("Open")
                Accessible.name: text
                KeyNavigation.tab: closeButton
                onClicked: dialog.start()
            }
            VButton {
                objectName: "cancelCommunityFetch"
                visible: dialog.fetchState === "fetching"
                text: qsTr("Cancel")
                Accessible.name: qsTr("Cancel the search")
                onClicked: dialog.communitiesModule.cancelPendingCommunityFetch()
            }
            VButton {
                objectName: "retryCommunityFetch"
                visible: dialog.fetchState === "cancelled" || dialog.fetchState === "failed"
                primary: true
                text: qsTr("Retry")
                Accessible.name: qsTr("Search again")
                onClicked: dialog.communitiesModule.retryCommunityFetch(dialog.communityId, dialog.channelUuid)
            }
            VButton {
                id: closeButton
                objectName: "closeCommunityFetch"
                text: qsTr("Close")
                Accessible.name: text
                KeyNavigation.tab: keyField
                onClicked: {
                    if (dialog.fetchState === "fetching") dialog.communitiesModule.cancelPendingCommunityFetch()
                    dialog.close()
                }
            }
        }
    }
}
