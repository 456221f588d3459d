// The activity center's bell: the number of unread notifications, and a dot while some
// have not been seen. `center` is the activity center's view (QML:
// activityCenterModule), which may arrive after the window.
import QtQuick
import "../controls"

IconButton {
    id: bell
    objectName: "activityCenterBell"

    property var center: null
    readonly property int unread: center ? center.unreadActivityCenterNotificationsCount : 0
    readonly property bool unseen: center ? center.hasUnseenActivityCenterNotifications : false

    glyph: "🔔"
    text: unread > 0 ? qsTr("Notifications, %1 unread").arg(unread) : qsTr("Notifications")

    CountBadge {
        objectName: "activityCenterBadge"
        visible: bell.unread > 0
        count: bell.unread
        anchors.top: parent.top
        anchors.right: parent.right
    }
    CountBadge {
        objectName: "activityCenterUnseenDot"
        visible: bell.unseen
        count: 0
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 2
    }
}
