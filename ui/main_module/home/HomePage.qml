// The Home Page, the user's start page: the profile card (with the recovery phrase to
// back up while that is due), then the recent chats and the joined communities beside
// the wallet's accounts with their balances and the connected dapps. Each entry opens
// its section. In a narrow window the two columns stand one above the other; the page
// scrolls and keeps the entry with the keyboard focus in view.
import QtQuick
import QtQuick.Controls.Basic
import Veltrix.Chat
import "../../controls"
import ".."

FocusScope {
    id: home

    required property MainModuleView mainModule
    required property string profileName
    required property ProfileSectionView profileSection
    required property UserProfile user
    required property GlobalUtils utils
    required property WalletSectionView walletSection
    required property WalletAccountsView accountsView
    required property DappPermissionsModuleView dapps
    // While the recovery phrase still waits to be backed up.
    readonly property bool backupDue: card.showPhrase

    // Opens the Home Page with the phrase in view and the keyboard on it.
    property bool backupWanted: false
    function showBackup() {
        backupWanted = true
        if (mainModule) mainModule.setActiveSectionBySectionType(SectionType.HomePage)
        if (visible) focusBackup()
    }
    function focusBackup() {
        backupWanted = false
        flick.contentY = 0
        card.forceActiveFocus(Qt.TabFocusReason)
    }
    // Whether the page has shown since it was made.
    property bool shownOnce: false
    Component.onCompleted: if (visible) shownOnce = true
    onVisibleChanged: {
        if (visible) shownOnce = true
        if (visible && backupWanted) focusBackup()
    }

    FocusInView { flickable: flick }

    Flickable {
        id: flick
        objectName: "homePageFlick"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 2 * Theme.padding
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            x: Math.max(Theme.padding, (flick.width - width) / 2)
            y: Theme.padding
            width: Math.min(flick.width - 2 * Theme.padding, 1040)
            spacing: Theme.padding * 2

            ProfileHome {
                id: card
                objectName: "profileHome"
                width: parent.width
                height: implicitHeight
                focus: true
                profileName: home.profileName
                profileSection: home.profileSection
                user: home.user
                utils: home.utils
            }

            // The chats, communities, accounts and dapps are made at the page's first
            // showing and kept from then on: behind another section the page makes none
            // of their lists.
            Loader {
                width: parent.width
                active: home.shownOnce
                sourceComponent: Grid {
                    id: columns
                    readonly property bool wide: content.width >= 760
                    columns: wide ? 2 : 1
                    columnSpacing: Theme.padding * 2
                    rowSpacing: Theme.padding * 2
                    width: parent ? parent.width : 0
                    readonly property real columnWidth: wide ? (width - columnSpacing) / 2 : width

                    HomeChats {
                        width: columns.columnWidth
                        mainModule: home.mainModule
                        personalSectionId: home.user ? home.user.pubKey : ""
                    }
                    HomeWallet {
                        width: columns.columnWidth
                        mainModule: home.mainModule
                        walletSection: home.walletSection
                        accountsView: home.accountsView
                        dapps: home.dapps
                    }
                }
            }
        }
    }
}
