// The Browser section: web pages in tabs with an address bar, back, forward and reload,
// the bookmarks bar with the star's bookmark dialog, and a start page in each new tab (the account offered to dapps,
// bookmarks, connected dapps, the activity). Only http and https addresses open: any
// other scheme, typed or asked for by a page, is refused with a banner. Pages' windows
// open as tabs. A page's request for the wallet's account asks the user; downloads ask
// before they are saved. Ctrl+T opens a tab, Ctrl+W closes it, Ctrl+L goes to the
// address bar. Page titles and names are other people's text: plain text only.
import QtQuick
import Veltrix.Chat
import QtQuick.Layouts
import "../controls"

FocusScope {
    id: root

    // The bookmarks' view (QML: bookmarkModule), the dapps' (dappPermissionsModule), the
    // current account's (browserSectionCurrentAccount), the wallet's accounts, the
    // section's activity controller and the wallet as pages see it (dappProvider); each
    // may be missing.
    property BookmarksView bookmarks: null
    property DappPermissionsModuleView dapps: null
    property BrowserAccountView currentAccount: null
    property var accounts: null
    property var activity: null
    property DappProvider provider: null
    // The networks and the saved addresses, whose names the activity shows.
    property WalletNetworksView networks: null
    property WalletSavedAddressesView savedAddresses: null
    // False while the program runs as root: the web engine would end the whole program at
    // the first page, so no page is opened and the banner says why.
    property bool pagesCanOpen: true

    // Why the last address was refused; "" while there is nothing to say.
    property string bannerText: ""
    readonly property int tabCount: tabModel.count
    readonly property var currentTab: pages.tabItemCount > 0 ? pages.tabAt(tabBar.currentIndex) : null
    readonly property var currentPage: currentTab ? currentTab.page : null

    // Whether the current page has a bookmark; the bookmarks' urls follow every change.
    readonly property bool pageBookmarked: {
        const model = bookmarks ? bookmarks.model : null
        return !!model && !!currentPage && model.urls.indexOf(String(currentPage.url)) >= 0
    }

    // The address to open for what was typed: itself for http and https, https:// before
    // a bare host, none (null) for any other scheme.
    function addressFor(text) {
        const typed = text.trim()
        if (typed === "") return null
        const scheme = /^([a-zA-Z][a-zA-Z0-9+.\-]*):/.exec(typed)
        if (scheme) {
            const name = scheme[1].toLowerCase()
            if (name === "http" || name === "https") return typed
            // "host:port" is a host, not a scheme.
            if (!/^[a-zA-Z0-9.\-]+:[0-9]+(\/.*)?$/.test(typed)) return null
        }
        return "https://" + typed
    }
    function isWebAddress(address) {
        const text = String(address).toLowerCase()
        return text.startsWith("http://") || text.startsWith("https://")
    }
    function refuse(address) {
        bannerText = qsTr("Only http and https addresses open here; this one was refused: %1").arg(String(address))
    }
    function openTab(address) {
        tabModel.append({ title: qsTr("New tab") })
        tabBar.currentIndex = tabModel.count - 1
        if (address !== "") open(address)
        else toolBar.focusAddress(false)
    }
    function closeTab(index) {
        if (index < 0 || index >= tabModel.count) return
        tabModel.remove(index)
        if (tabModel.count === 0) openTab("")
        else tabBar.currentIndex = Math.min(index, tabModel.count - 1)
    }
    // Opens an address in the current tab, refusing any but http and https.
    function open(address) {
        if (!isWebAddress(address)) {
            refuse(address)
            return
        }
        if (!pagesCanOpen) {
            bannerText = qsTr("Web pages do not open while the program runs as root: the web engine does not run as root with its sandbox. Start the program as another user.")
            return
        }
        bannerText = ""
        if (currentTab) currentTab.open(address)
    }
    function go() {
        const address = addressFor(toolBar.addressText)
        if (address === null) {
            refuse(toolBar.addressText.trim())
            return
        }
        open(address)
    }

    Component.onCompleted: openTab("")

    ListModel {
        id: tabModel
    }

    Shortcut {
        sequence: "Ctrl+T"
        enabled: root.visible
        onActivated: root.openTab("")
    }
    Shortcut {
        sequence: "Ctrl+W"
        enabled: root.visible
        onActivated: root.closeTab(tabBar.currentIndex)
    }
    Shortcut {
        sequence: "Ctrl+L"
        enabled: root.visible
        onActivated: toolBar.focusAddress(true)
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        BrowserToolBar {
            id: toolBar
            hasPage: !!root.currentPage
            canGoBack: !!root.currentPage && root.currentPage.canGoBack
            canGoForward: !!root.currentPage && root.currentPage.canGoForward
            canBookmark: !!root.bookmarks && !!root.currentPage
            pageBookmarked: root.pageBookmarked
            Layout.fillWidth: true
            Layout.margins: Theme.spacing / 2
            onBackRequested: root.currentPage.goBack()
            onForwardRequested: root.currentPage.goForward()
            onReloadRequested: root.currentPage.reload()
            onAddressAccepted: root.go()
            onBookmarkRequested: bookmarkDialog.openFor(String(root.currentPage.url), root.currentPage.title)
            onNewTabRequested: root.openTab("")
        }

        BookmarksBar {
            bookmarks: root.bookmarks
            visible: count > 0
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing / 2
            Layout.rightMargin: Theme.spacing / 2
            onOpenRequested: (url) => root.open(url)
        }

        BrowserTabBar {
            id: tabBar
            tabs: tabModel
            Layout.fillWidth: true
            onCloseRequested: (index) => root.closeTab(index)
        }

        BrowserBanner {
            message: root.bannerText
            Layout.fillWidth: true
            onCloseRequested: root.bannerText = ""
        }

        BrowserPages {
            id: pages
            tabs: tabModel
            currentIndex: tabBar.currentIndex
            bookmarks: root.bookmarks
            dapps: root.dapps
            currentAccount: root.currentAccount
            accounts: root.accounts
            activity: root.activity
            networks: root.networks
            savedAddresses: root.savedAddresses
            provider: root.provider
            Layout.fillWidth: true
            Layout.fillHeight: true
            onOpenRequested: (url) => root.open(url)
            onRefused: (address) => root.refuse(address)
            onTabRequested: (address) => root.openTab(address)
            onAddressShown: (tab, address) => {
                if (root.currentTab === tab && !toolBar.addressFocused) toolBar.addressText = address
            }
        }
    }
    onCurrentTabChanged: toolBar.addressText = currentTab ? currentTab.shownUrl : ""

    BookmarkDialog {
        id: bookmarkDialog
        bookmarks: root.bookmarks
        onClosed: if (root.currentPage) root.currentPage.forceActiveFocus()
    }

    BrowserConnectAsk {
        anchors.fill: parent
        provider: root.provider
    }

    BrowserDownloads {
        anchors.fill: parent
        provider: root.provider
        profile: pages.webProfile
    }
}
