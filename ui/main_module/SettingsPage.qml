// The Settings section: a list of its pages (profile, contacts, appearance, notifications,
// news, privacy, ENS usernames, wallet, communities, devices, cards, backup, sync,
// advanced, network, about, account) beside the page shown, under
// the section's title. A click or Enter on an entry shows that page; the keyboard focus moves from
// the list into the page with Tab, and the page scrolls to keep the focused control in
// view.
import QtQuick
import QtQuick.Controls.Basic
import Veltrix.Chat
import "../controls"
import "../settings"

FocusScope {
    id: page
    objectName: "settingsPage"

    // The main module's view, for signing out.
    property MainModuleView mainModule: null
    // What the pages are made with (QML: appSettings, profileSectionModule, userProfile,
    // appearanceSettings, localAccountSettings, systemKeychain, aboutModule); null where
    // the program has none.
    required property AppSettings settings
    required property ProfileSectionView profileSection
    required property UserProfile user
    required property AppAppearance appearance
    required property LocalAccountSettings accountSettings
    required property SystemKeychain keychain
    required property AboutView about
    // And for registering a name: the second send form's view and the networks'
    // (walletSectionSendNew, networksModule).
    required property WalletSendNewView sendNew
    required property WalletNetworksView networks
    // And for the profile's showcase: the wallet's accounts, collectibles and assets views
    // (walletSectionAccounts, walletSectionAllCollectibles, walletSectionAssetsView).
    required property WalletAccountsView walletAccounts
    required property WalletCollectiblesView walletCollectibles
    required property WalletAssetsView walletAssets

    // The item with the keyboard focus shows in full, also when rows that come in later
    // (lists filling as the wallet's data arrives) lay the page out again.
    FocusInView { flickable: flick }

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

    // The pages, one entry each: its name in the list, its file in ui/settings and the
    // properties it is made with. A new page is one more entry here.
    readonly property var pages: [
        { key: "profile", name: qsTr("Profile"), file: "ProfileSettings.qml",
          properties: { profile: page.profileSection && page.profileSection.profileModule || null,
                        user: page.user,
                        mainModule: page.mainModule,
                        walletAccounts: page.walletAccounts,
                        walletCollectibles: page.walletCollectibles,
                        walletAssets: page.walletAssets } },
        { key: "contacts", name: qsTr("Contacts"), file: "ContactsSettings.qml",
          properties: { contacts: page.profileSection && page.profileSection.contactsModule || null,
                        mainModule: page.mainModule } },
        { key: "appearance", name: qsTr("Appearance"), file: "AppearanceSettings.qml",
          properties: { settings: page.appearance } },
        { key: "notifications", name: qsTr("Notifications"), file: "NotificationSettings.qml",
          properties: { settings: page.settings,
                        notifications: page.profileSection && page.profileSection.notificationsModule || null } },
        { key: "news", name: qsTr("News"), file: "NewsSettings.qml", properties: { settings: page.settings } },
        { key: "privacy", name: qsTr("Privacy"), file: "PrivacySettings.qml",
          properties: { settings: page.settings,
                        privacy: page.profileSection && page.profileSection.privacyModule || null,
                        accountSettings: page.accountSettings,
                        keychain: page.keychain,
                        user: page.user } },
        { key: "ensUsernames", name: qsTr("ENS usernames"), file: "EnsUsernamesSettings.qml",
          properties: { ens: page.profileSection && page.profileSection.ensUsernamesModule || null,
                        profile: page.user,
                        sendForm: page.sendNew,
                        mainModuleView: page.mainModule,
                        networks: page.networks } },
        { key: "wallet", name: qsTr("Wallet"), file: "WalletSettings.qml",
          properties: { wallet: page.profileSection && page.profileSection.walletModule || null } },
        { key: "communities", name: qsTr("Communities"), file: "CommunitiesSettings.qml",
          properties: { communities: page.profileSection && page.profileSection.communitiesModule || null,
                        mainModule: page.mainModule } },
        { key: "devices", name: qsTr("Devices"), file: "DevicesSettings.qml",
          properties: { devices: page.profileSection && page.profileSection.devicesModule || null } },
        { key: "cards", name: qsTr("Cards"), file: "CardsSettings.qml",
          properties: { mainModule: page.mainModule,
                        cards: page.profileSection && page.profileSection.quilletNewModule || null,
                        wallet: page.profileSection && page.profileSection.walletModule || null,
                        user: page.user } },
        { key: "backup", name: qsTr("Backup"), file: "BackupSettings.qml", properties: { settings: page.settings } },
        { key: "sync", name: qsTr("Sync"), file: "SyncSettings.qml",
          properties: { sync: page.profileSection && page.profileSection.syncModule || null } },
        { key: "advanced", name: qsTr("Advanced"), file: "AdvancedSettings.qml",
          properties: { advanced: page.profileSection && page.profileSection.advancedModule || null } },
        { key: "network", name: qsTr("Network"), file: "NetworkSettings.qml",
          properties: { network: page.profileSection && page.profileSection.orvaneNetworkModule || null } },
        { key: "about", name: qsTr("About"), file: "AboutSettings.qml",
          properties: { about: page.about } },
        { key: "account", name: qsTr("Account"), file: "AccountSettings.qml", properties: { mainModule: page.mainModule } }
    ]
    property int currentPage: 0
    // Shows the page of that index, or of that key, from the top.
    function openPage(index) {
        if (index < 0 || index >= pages.length) return
        currentPage = index
        flick.contentY = 0
        const entry = pages[index]
        pageLoader.setSource(Qt.resolvedUrl("../settings/" + entry.file), entry.properties)
    }
    function openPageByKey(key) {
        for (let i = 0; i < pages.length; ++i)
            if (pages[i].key === key) openPage(i)
    }
    Component.onCompleted: openPage(currentPage)
    // The services may reach the page after it was made: the page shown is made anew.
    onPagesChanged: openPage(currentPage)

    // The list scrolls when it is taller than the window; the entry with the keyboard
    // focus is kept in view.
    Flickable {
        id: pageListFlick
        objectName: "settingsPageListScroll"
        anchors.top: titleBar.bottom
        anchors.topMargin: Theme.padding
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.leftMargin: Theme.padding
        width: pageList.width
        contentWidth: width
        contentHeight: pageList.height + Theme.padding
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        function keepInView(item) {
            const top = item.y
            const bottom = item.y + item.height
            if (top < contentY) contentY = top
            else if (bottom > contentY + height) contentY = Math.min(contentHeight - height, bottom - height)
        }

        Column {
            id: pageList
            objectName: "settingsPageList"
            width: page.width >= 640 ? 180 : 130
            spacing: 2
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Settings pages")

            Repeater {
                model: page.pages
                delegate: ItemDelegate {
                    id: entry
                    required property var modelData
                    required property int index
                    objectName: "settingsPageEntry_" + modelData.key
                    width: pageList.width
                    height: 36
                    text: modelData.name
                    focusPolicy: Qt.StrongFocus
                    highlighted: page.currentPage === index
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
                    onClicked: page.openPage(index)
                    onActiveFocusChanged: if (activeFocus) pageListFlick.keepInView(entry)
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                }
            }
        }
    }

    Flickable {
        id: flick
        objectName: "settingsScroll"
        anchors.top: titleBar.bottom
        anchors.topMargin: 1
        anchors.left: pageListFlick.right
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: content.height + 2 * Theme.padding
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Item {
            id: content
            y: Theme.padding
            x: (flick.width - width) / 2
            width: Math.min(560, flick.width - 2 * Theme.padding)
            height: pageLoader.implicitHeight

            Loader {
                id: pageLoader
                objectName: "settingsPageContent"
                width: parent.width
                focus: true
            }
        }
    }
}
