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
    // The count stands on the right of the bell and the dot on its left, each in room
    // of its own: the button widens for them rather than covering the bell.
    leftPadding: unseenDot.visible ? unseenDot.width + 2 * unseenDot.anchors.margins : 8
    rightPadding: countBadge.visible ? countBadge.width : 8
    implicitWidth: Math.max(36, leftPadding + contentItem.implicitWidth + rightPadding)

    CountBadge {
        id: countBadge
        objectName: "activityCenterBadge"
        visible: bell.unread > 0
        count: bell.unread
        anchors.top: parent.top
        anchors.right: parent.right
    }
    CountBadge {
        id: unseenDot
        objectName: "activityCenterUnseenDot"
        visible: bell.unseen
        count: 0
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 2
    }
}
