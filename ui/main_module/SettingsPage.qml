// The Settings section: appearance, notifications, news, privacy, backup and the account,
// one below the other in a scrolling page under its title, with a list of the sections
// beside it to jump to. The keyboard focus moves through the controls with Tab; the page
// scrolls to keep the focused control in view.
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

    // The title stays above the scrolled sections, set apart by a line.
    Rectangle {
        id: titleBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: title.implicitHeight + 2 * Theme.padding
        color: Theme.background
        VLabel {
            id: title
            objectName: "settingsTitle"
            anchors.left: parent.left
            anchors.leftMargin: Theme.padding * 2
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Settings")
            font.pixelSize: Theme.titleSize
            font.bold: true
            Accessible.role: Accessible.Heading
        }
        Rectangle {
            objectName: "settingsTitleDivider"
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.border
        }
    }

    // The sections to jump to: a click or Enter scrolls the page to the section's heading.
    readonly property var sectionItems: [
        { name: qsTr("Appearance"), item: appearance },
        { name: qsTr("Notifications"), item: notifications },
        { name: qsTr("News"), item: news },
        { name: qsTr("Privacy"), item: privacy },
        { name: qsTr("Contacts"), item: contactsSection },
        { name: qsTr("Backup"), item: backup },
        { name: qsTr("Account"), item: account }
    ]
    // The section whose heading is at or above the top of the shown part.
    readonly property int currentSection: {
        let current = 0
        for (let i = 0; i < sectionItems.length; ++i)
            if (content.y + sectionItems[i].item.y - Theme.padding <= flick.contentY + 1) current = i
        return current
    }
    function jumpTo(index) {
        const target = sectionItems[index].item
        flick.contentY = Math.max(0, Math.min(content.y + target.y - Theme.padding, flick.contentHeight - flick.height))
    }

    Column {
        id: jumpList
        objectName: "settingsSectionList"
        visible: page.width >= 640
        anchors.top: titleBar.bottom
        anchors.topMargin: Theme.padding
        anchors.left: parent.left
        anchors.leftMargin: Theme.padding
        width: visible ? 180 : 0
        spacing: 2
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Settings sections")

        Repeater {
            model: page.sectionItems
            delegate: ItemDelegate {
                id: entry
                required property var modelData
                required property int index
                objectName: "settingsJump_" + index
                width: jumpList.width
                height: 36
                text: modelData.name
                focusPolicy: Qt.StrongFocus
                highlighted: page.currentSection === index
                Accessible.name: text
                Accessible.role: Accessible.ListItem
                background: Rectangle {
                    radius: Theme.radius
                    color: entry.highlighted ? Theme.selected : entry.hovered ? Theme.hover : "transparent"
                    border.width: entry.activeFocus ? 2 : 0
                    border.color: Theme.focus
                }
                contentItem: Text {
                    text: entry.text
                    textFormat: Text.PlainText
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: Theme.bodySize
                    font.bold: entry.highlighted
                    color: entry.highlighted ? Theme.accentOnBackground : Theme.text
                }
                onClicked: page.jumpTo(index)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
            }
        }
    }

    Flickable {
        id: flick
        objectName: "settingsScroll"
        anchors.top: titleBar.bottom
        anchors.topMargin: 1
        anchors.left: jumpList.right
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: content.height + 2 * Theme.padding
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: content
            y: Theme.padding
            x: (flick.width - width) / 2
            width: Math.min(560, flick.width - 2 * Theme.padding)
            spacing: 2 * Theme.spacing

            AppearanceSettings {
                id: appearance
                width: parent.width
                settings: typeof appearanceSettings !== "undefined" ? appearanceSettings : null
            }
            NotificationSettings {
                id: notifications
                width: parent.width
                settings: page.settings
                notifications: page.profileSection ? page.profileSection.notificationsModule : null
            }
            NewsSettings {
                id: news
                width: parent.width
                settings: page.settings
            }
            PrivacySettings {
                id: privacy
                width: parent.width
                settings: page.settings
                privacy: page.profileSection ? page.profileSection.privacyModule : null
            }
            ContactsSettings {
                id: contactsSection
                width: parent.width
                contacts: page.profileSection ? page.profileSection.contactsModule : null
                mainModule: page.mainModule
            }
            BackupSettings {
                id: backup
                width: parent.width
                settings: page.settings
            }
            AccountSettings {
                id: account
                width: parent.width
                mainModule: page.mainModule
            }
        }
    }
}
