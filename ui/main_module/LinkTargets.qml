// Where the window's links lead besides the sections: the activity center (all
// notifications or the contact requests), a user's profile, and links that are none
// of the program's own, which open in the browser only when they are web links
// (http or https); any other kind is refused with a banner.
import QtQuick
import Veltrix.Chat
import "../activity_center"
import "../controls"

Item {
    id: targets

    // The main module's view (QML: mainModule).
    required property MainModuleView mainModule
    // The activity center's view, once the program has made it.
    property ActivityCenterView activityCenter: null
    // The activity center group shown (0 all, 5 contact requests), -1 when closed.
    property int activityCenterGroup: -1
    property string profileKey: ""
    // The profile migration notice, while it shows: whether the profile keypair moved onto
    // a card or off it.
    property bool migrationShown: false
    property bool migratedToQuillet: false

    // The user closed the activity center (Escape or Close): the window gives the
    // keyboard focus back to the bell that opens it.
    signal activityCenterDismissed()
    // A notification opened this chat and the panel closed: the chat takes the keyboard,
    // which would otherwise stay on the hidden panel.
    signal chatOpened(string chatId)

    // Closes what shows at the user's word; the activity center says so.
    function dismiss() {
        const wasActivityCenter = activityCenterGroup >= 0
        closeAll()
        if (wasActivityCenter) activityCenterDismissed()
    }

    function closeAll() {
        activityCenterGroup = -1
        profileKey = ""
        if (migrationShown) {
            migrationShown = false
            mainModule.profileMigrationFlowClosed()
        }
    }

    // Opens the activity center on a group; everything in it counts as seen from now.
    function openActivityCenter(group) {
        activityCenterGroup = group
        if (!activityCenter) return
        if (activityCenter.activeNotificationGroup !== group) activityCenter.activeNotificationGroup = group
        activityCenter.markAsSeenActivityCenterNotifications()
    }

    // Only web links leave the program; a file:, javascript: or custom-scheme link
    // could run or open something the user did not mean to.
    function openExternally(url) {
        if (/^https?:\/\/[^\s]+$/i.test(url)) {
            Qt.openUrlExternally(url)
            return true
        }
        mainModule.displayEphemeralNotification(qsTr("Link not opened"),
            qsTr("Only web links (http and https) open outside Veltrix"), "", "warning", "", false,
            EphemeralNotificationType.Danger, EphemeralNotificationAction.None, "", "")
        return false
    }

    Connections {
        target: targets.mainModule
        function onClosePopupsRequested() { targets.closeAll() }
        function onOpenActivityCenter(group) { targets.openActivityCenter(group) }
        function onDisplayUserProfile(publicKey) { targets.profileKey = publicKey }
        function onProfileMigrationFlowRequested(migrateToQuillet) {
            targets.closeAll()
            targets.migratedToQuillet = migrateToQuillet
            targets.migrationShown = true
            targets.mainModule.profileMigrationFlowOpened()
        }
        function onOpenUrl(url) { targets.openExternally(url) }
        function onWcLinkActivated(url) {
            targets.mainModule.displayEphemeralNotification(qsTr("Wallet connection"),
                qsTr("Pairing with a dapp needs the wallet's connections"), "", "wallet", "", false,
                EphemeralNotificationType.Default, EphemeralNotificationAction.None, "", "")
        }
    }

    // One panel at a time over the section view; Escape or its button closes it. Close
    // stands beside the title, so that the focus it takes at the opening goes on with Tab
    // through the panel from top to bottom and then out of it.
    Rectangle {
        id: panel
        objectName: targets.activityCenterGroup >= 0 ? "activityCenterPanel"
            : targets.migrationShown ? "profileMigrationPanel" : "profilePanel"
        visible: targets.activityCenterGroup >= 0 || targets.profileKey !== "" || targets.migrationShown
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: 72
        width: Math.min(targets.activityCenterGroup >= 0 ? 640 : 420, parent.width - 32)
        height: panelColumn.implicitHeight + 2 * Theme.padding
        radius: Theme.radius
        color: Theme.surface
        border.color: Theme.border
        Accessible.role: Accessible.Dialog
        Accessible.name: panelTitle.text
        onVisibleChanged: if (visible) closeButton.forceActiveFocus()
        Keys.onEscapePressed: targets.dismiss()

        Column {
            id: panelColumn
            anchors.fill: parent
            anchors.margins: Theme.padding
            spacing: Theme.spacing

            Item {
                width: parent.width
                height: Math.max(panelTitle.implicitHeight, closeButton.implicitHeight)
                VLabel {
                    id: panelTitle
                    objectName: "linkPanelTitle"
                    anchors.left: parent.left
                    anchors.right: closeButton.left
                    anchors.rightMargin: Theme.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    font.bold: true
                    text: targets.activityCenterGroup === ActivityCenterGroup.ContactRequests ? qsTr("Contact requests")
                        : targets.activityCenterGroup >= 0 ? qsTr("Notifications")
                        : targets.migrationShown ? qsTr("Your profile keypair moved")
                        : qsTr("Profile")
                }
                VButton {
                    id: closeButton
                    objectName: "linkPanelClose"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    compact: true
                    text: qsTr("Close")
                    Keys.onEscapePressed: targets.dismiss()
                    onClicked: targets.dismiss()
                }
            }
            Loader {
                objectName: "activityCenterLoader"
                width: parent.width
                active: targets.activityCenterGroup >= 0
                visible: active
                sourceComponent: ActivityCenterPanel {
                    center: targets.activityCenter
                    onCloseRequested: function(chatId) {
                        targets.closeAll()
                        targets.chatOpened(chatId)
                    }
                }
            }
            VLabel {
                objectName: "linkPanelText"
                visible: targets.activityCenterGroup < 0
                width: parent.width
                wrapMode: Text.WrapAnywhere
                color: Theme.mutedText
                text: targets.migrationShown && targets.migratedToQuillet
                        ? qsTr("Another of your devices moved the profile keypair onto a Quillet card. Log in with the card from now on.")
                    : targets.migrationShown
                        ? qsTr("Another of your devices stopped using a Quillet card for the profile keypair. Log in with your password from now on.")
                    : targets.profileKey
            }
        }
    }
}
