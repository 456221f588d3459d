// The Settings section: notifications, news, privacy, backup and the account, one below the other
// in a scrolling page. The keyboard focus moves through the controls with Tab; the
// page scrolls to keep the focused control in view.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"
import "../settings"

FocusScope {
    id: page
    objectName: "settingsPage"

    // The main module's view, for signing out.
    property var mainModule: null
    readonly property var settings: typeof appSettings !== "undefined" && !!appSettings ? appSettings : null
    readonly property var profileSection: typeof profileSectionModule !== "undefined" && !!profileSectionModule
        ? profileSectionModule : null

    // Scrolls the page so that the item with the keyboard focus shows in full.
    readonly property Item focusedItem: Window.activeFocusItem
    onFocusedItemChanged: {
        const target = focusedItem
        if (!target || !flick.contentItem) return
        let parentItem = target
        while (parentItem && parentItem !== flick.contentItem) parentItem = parentItem.parent
        if (!parentItem) return
        const top = target.mapToItem(flick.contentItem, 0, 0).y - Theme.spacing
        const bottom = top + target.height + 2 * Theme.spacing
        // Near the top of the page the whole top shows, headings included.
        if (top < flick.contentY) flick.contentY = top < flick.height / 2 ? 0 : top
        else if (bottom > flick.contentY + flick.height)
            flick.contentY = Math.min(flick.contentHeight - flick.height, bottom - flick.height)
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    VLabel {
        id: title
        anchors.top: parent.top
        anchors.topMargin: Theme.padding
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Settings")
        font.pixelSize: Theme.titleSize
        Accessible.role: Accessible.Heading
    }

    Flickable {
        id: flick
        objectName: "settingsScroll"
        anchors.top: title.bottom
        anchors.topMargin: Theme.spacing
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: content.height + Theme.padding
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: content
            y: 0
            x: (flick.width - width) / 2
            width: Math.min(560, flick.width - 2 * Theme.padding)
            spacing: 2 * Theme.spacing

            NotificationSettings {
                width: parent.width
                settings: page.settings
                notifications: page.profileSection ? page.profileSection.notificationsModule : null
            }
            NewsSettings {
                width: parent.width
                settings: page.settings
            }
            PrivacySettings {
                width: parent.width
                settings: page.settings
                privacy: page.profileSection ? page.profileSection.privacyModule : null
            }
            BackupSettings {
                width: parent.width
                settings: page.settings
            }
            AccountSettings {
                width: parent.width
                mainModule: page.mainModule
            }
        }
    }
}
