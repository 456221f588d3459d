// The logged-in window's content: the sections bar beside the active section's view,
// with the banners standing in the view's upper right corner over its content. Below
// about 1000 px the bar narrows to its symbols. Loaded into the main window once a
// profile is open.
import QtQuick
import QtQuick.Window
import QtQuick.Templates as T
import Veltrix.Chat
import "../activity_center"
import "../controls"
import "home" as Home

FocusScope {
    id: mainView
    objectName: "mainView"

    // The main module's view, and the rest of what the program hands the window.
    required property MainModuleView mainModule
    required property RootViews views
    // The open profile's name, shown in the section area.
    property string profileName: ""
    readonly property string activeSectionId: mainModule && mainModule.activeSection ? mainModule.activeSection.id : ""
    readonly property string activeSectionName: mainModule && mainModule.sectionsModel
        ? mainModule.sectionsModel.getSectionNameById(activeSectionId) : ""
    readonly property int activeSectionType: mainModule && mainModule.activeSection
        ? mainModule.activeSection.sectionType : -1
    // The active chat section's module: the personal chats or the active community's,
    // once the main module has made it. Id and type are read from the active section
    // together: the two cached properties above change one after the other, and an id
    // paired with the type of the section before (Settings' id with a community's type)
    // would be looked up as a community.
    readonly property var chatSectionModule: {
        const section = mainModule ? mainModule.activeSection : null
        if (!section) return null
        if (section.sectionType === SectionType.Chat) return mainModule.getChatSectionModule()
        if (section.sectionType === SectionType.Community) return communitySectionModule(section.id)
        return null
    }

    // Each section shows once the program has its module.
    readonly property CommunitiesView portalModule: views.communitiesModule
    readonly property bool portalShown: activeSectionType === SectionType.CommunitiesPortal && !!portalModule
    readonly property bool marketShown: activeSectionType === SectionType.Market && !!views.marketSection
    readonly property WalletSectionView walletModule: views.walletSection
    readonly property bool walletShown: activeSectionType === SectionType.Wallet && !!walletModule
        && !!views.walletSectionOverview
    readonly property bool browserShown: activeSectionType === SectionType.Browser && !!views.browserSection
    // Set once the browser was shown, and kept.
    property bool browserOpened: false
    onBrowserShownChanged: if (browserShown) browserOpened = true
    // Set once the market was shown, and kept.
    property bool marketOpened: false
    onMarketShownChanged: if (marketShown) marketOpened = true
    Component.onCompleted: {
        if (browserShown) browserOpened = true
        if (marketShown) marketOpened = true
    }

    // A narrow window gives its width to the section: the bar shows only its symbols.
    readonly property bool narrow: width < 1000

    // The appearance the user chose, and the palette of the window's controls.
    ThemeFollower {
        settings: mainView.views.appearanceSettings
        window: mainView.Window.window
    }

    function communitySectionModule(communityId) {
        mainModule.prepareCommunitySectionModuleForCommunityId(communityId)
        return mainModule.getCommunitySectionModule()
    }

    SectionsBar {
        id: sectionsBar
        mainModule: mainView.mainModule
        portalModule: mainView.portalModule
        focus: true
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        narrow: mainView.narrow
        width: implicitWidth
        footHeight: statusSelector.height + activityBell.height + appSearchButton.height + 32
            + (backupReminder.visible ? backupReminder.height + 8 : 0)
    }

    // The app search (Ctrl+K), over everything, searching anywhere when it opens.
    readonly property var appSearchModule: mainModule && mainModule.appSearchModule ? mainModule.appSearchModule : null
    // On every section but Home, which shows the phrase itself.
    Home.BackupReminder {
        id: backupReminder
        due: sectionView.backupDue && mainView.activeSectionType !== SectionType.HomePage
        narrow: mainView.narrow
        anchors.bottom: appSearchButton.top
        anchors.bottomMargin: 8
        anchors.horizontalCenter: sectionsBar.horizontalCenter
        width: sectionsBar.width - 16
        onBackupRequested: sectionView.showBackup()
    }
    IconButton {
        id: appSearchButton
        objectName: "appSearchButton"
        visible: !!mainView.appSearchModule
        text: qsTr("Search")
        glyph: "⌕"
        anchors.bottom: activityBell.top
        anchors.bottomMargin: 8
        anchors.horizontalCenter: sectionsBar.horizontalCenter
        onClicked: appSearchPopup.openSearch()
    }
    Shortcut {
        sequence: "Ctrl+K"
        context: Qt.WindowShortcut
        enabled: !!mainView.appSearchModule
        onActivated: appSearchPopup.openSearch()
    }
    // Made at its first opening and kept, so that the window's first frame waits for none
    // of its controls.
    LazyPage {
        id: appSearchPopup
        objectName: "appSearchPopupLoader"
        file: "AppSearchPopup.qml"
        wanted: false
        bindings: ({
            parent: () => T.Overlay.overlay,
            appSearch: () => mainView.appSearchModule
        })
        function openSearch() { popup().openSearch() }
    }

    // The activity center's bell above the status, opening the notifications.
    ActivityCenterBell {
        id: activityBell
        center: mainView.views.activityCenterModule
        anchors.bottom: statusSelector.top
        anchors.bottomMargin: 8
        anchors.horizontalCenter: sectionsBar.horizontalCenter
        onClicked: linkTargets.activityCenterGroup >= 0 ? linkTargets.closeAll() : linkTargets.openActivityCenter(0)
    }

    // One view per section comes with each section's module; until then the active
    // section shows its name.
    SectionArea {
        id: sectionView
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: sectionsBar.right
        anchors.right: parent.right
        mainModule: mainView.mainModule
        views: mainView.views
        profileName: mainView.profileName
        activeSectionName: mainView.activeSectionName
        activeSectionType: mainView.activeSectionType
        chatSectionModule: mainView.chatSectionModule
        portalShown: mainView.portalShown
        marketShown: mainView.marketShown
        marketOpened: mainView.marketOpened
        walletShown: mainView.walletShown
        browserShown: mainView.browserShown
        browserOpened: mainView.browserOpened
        onOpenByKeyRequested: overlays.openCommunityByKey()
    }

    // The Settings section's page over the section view.
    LazyPage {
        id: settingsPageLoader
        objectName: "settingsPageLoader"
        anchors.fill: sectionView
        file: "SettingsPage.qml"
        wanted: !!(mainView.mainModule && mainView.mainModule.activeSection
            && mainView.mainModule.activeSection.sectionType === SectionType.ProfileSettings)
        bindings: ({
            mainModule: () => mainView.mainModule,
            settings: () => mainView.views.appSettings,
            profileSection: () => mainView.views.profileSectionModule,
            user: () => mainView.views.userProfile,
            appearance: () => mainView.views.appearanceSettings,
            accountSettings: () => mainView.views.localAccountSettings,
            keychain: () => mainView.views.systemKeychain,
            about: () => mainView.views.aboutModule,
            sendNew: () => mainView.views.walletSectionSendNew,
            networks: () => mainView.views.networksModule,
            walletAccounts: () => mainView.views.walletSectionAccounts,
            walletCollectibles: () => mainView.views.walletSectionAllCollectibles,
            walletAssets: () => mainView.views.walletSectionAssetsView
        })
    }

    // The activity center, profiles and outside links that links and notifications
    // lead to.
    LinkTargets {
        id: linkTargets
        objectName: "linkTargets"
        mainModule: mainView.mainModule
        activityCenter: mainView.views.activityCenterModule
        anchors.fill: sectionView
        onActivityCenterDismissed: activityBell.forceActiveFocus(Qt.TabFocusReason)
        onChatOpened: function(chatId) {
            sectionView.takeKeyboardOnceOpen(chatId)
        }
    }


    UserStatusSelector {
        id: statusSelector
        mainModule: mainView.mainModule
        profile: mainView.views.userProfile
        narrow: mainView.narrow
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 8
        width: sectionsBar.width - 16
    }


    // The backend imports community history faster while the window is in the
    // background.
    readonly property bool windowActive: Window.active
    onWindowActiveChanged: {
        if (!mainModule) return
        if (windowActive) mainModule.windowActivated()
        else mainModule.windowDeactivated()
    }

    // Tells the module when a switch has settled, so that a chat section builds its list
    // without waiting for its timer.
    onActiveSectionIdChanged: if (mainModule) settledCall.restart()
    // Once the events of the switch are handled: one call however often the section
    // changed before.
    Timer {
        id: settledCall
        interval: 0
        onTriggered: {
            if (mainView.mainModule) mainView.mainModule.sectionTransitionSettled()
            mainView.keyboardToShownSection()
        }
    }
    // After a switch the keys typed next go where the person sees them: a section that is
    // hidden gives up the keyboard (a hidden field would take the keys and keep drawing
    // its caret), and the shown section takes it where a person starts on it (the chat's
    // composer, else the page's first control). Where the keyboard is in sight (on the
    // sections bar, where the section was picked, or in a popup) it stays.
    function keyboardToShownSection() {
        const focused = Window.activeFocusItem
        if (focused && focused.visible && focused !== mainView && !contains(focused, mainView)) return
        const settingsPage = settingsPageLoader.item
        const page = settingsPage ? settingsPage : sectionView.shownPage()
        if (!page) {
            sectionsBar.forceActiveFocus()
            return
        }
        if (typeof page.takeKeyboard === "function") {
            page.takeKeyboard()
            return
        }
        page.forceActiveFocus()
        // Where the page's focus scope holds no control (a scope or a loader of its own),
        // or one that is hidden now: the first control from there on.
        const now = Window.activeFocusItem
        if (!now || !now.visible || !now.activeFocusOnTab) {
            const from = now && now.visible && contains(page, now) ? now : page
            const first = from.nextItemInFocusChain(true)
            if (first && contains(page, first)) first.forceActiveFocus()
        }
    }
    // Whether `inner` lies within `outer`.
    function contains(outer, inner) {
        for (let at = inner ? inner.parent : null; at; at = at.parent)
            if (at === outer) return true
        return false
    }

    // Raised over the sections: banners, the offline mark and the dapps' requests stand
    // over whatever section shows.
    MainOverlays {
        id: overlays
        z: 1
        anchors.fill: parent
        mainModule: mainView.mainModule
        views: mainView.views
        portalModule: mainView.portalModule
        sectionArea: sectionView
    }
}
