// The Settings section's notification page: a test notification shows how the
// desktop presents Veltrix's notifications with the current settings.
import QtQuick
import "../controls"

FocusScope {
    id: page
    objectName: "settingsPage"

    readonly property var notifications: typeof profileSectionModule !== "undefined" && !!profileSectionModule
        ? profileSectionModule.notificationsModule : null

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Column {
        anchors.top: parent.top
        anchors.topMargin: 72
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(520, parent.width - 32)
        spacing: Theme.spacing

        VLabel {
            text: qsTr("Notifications")
            font.pixelSize: Theme.headingSize
        }
        VLabel {
            width: parent.width
            color: Theme.mutedText
            text: qsTr("Send yourself a notification to see how your desktop shows Veltrix's notifications.")
        }
        VButton {
            objectName: "sendTestNotificationButton"
            focus: true
            enabled: !!page.notifications
            text: qsTr("Send a test notification")
            onClicked: page.notifications.sendTestNotification(qsTr("Test notification"),
                                                               qsTr("This is how Veltrix notifies you"))
        }
    }
}
