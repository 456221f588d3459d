// The Browser section: web pages in tabs with an address bar, back, forward and reload,
// the bookmarks bar with the star's bookmark dialog, and a start page in each new tab (the account offered to dapps,
// bookmarks, connected dapps, the activity). Only http and https addresses open: any
// other scheme, typed or asked for by a page, is refused with a banner. Pages' windows
// open as tabs. A page's request for the wallet's account asks the user; downloads ask
// before they are saved. Ctrl+T opens a tab, Ctrl+W closes it, Ctrl+L goes to the
// address bar. Page titles and names are other people's text: plain text only.
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import QtQuick.Layouts
import "../controls"

FocusScope {
    id: root

    // The bookmarks' view (QML: bookmarkModule), the dapps' (dappPermissionsModule), the
    // current account's (browserSectionCurrentAccount), the wallet's accounts, the
    // section's activity controller and the wallet as pages see it (dappProvider); each
    // may be missing.
    property var bookmarks: null
    property var dapps: null
    property var currentAccount: null
    property var accounts: null
    property var activity: null
    property var provider: null
    // The networks and the saved addresses, whose names the activity shows.
    property WalletNetworksView networks: null
    property WalletSavedAddressesView savedAddresses: null
    // False while the program runs as root: the web engine would end the whole program at
    // the first page, so no page is opened and the banner says why.
    property bool pagesCanOpen: true

    // The logged-in profile's web storage, made when the first page opens.
    property var webProfile: null
    // Why the last address was refused; "" while there is nothing to say.
    property string bannerText: ""
    readonly property int tabCount: tabModel.count
    readonly property var currentTab: tabRepeater.count > 0 ? tabRepeater.itemAt(tabBar.currentIndex) : null
    readonly property var currentPage: currentTab ? currentTab.page : null

    // Whether the current page has a bookmark; the bookmarks' urls follow every change.
    readonly property bool pageBookmarked: {
        const model = bookmarks ? bookmarks.model : null
        return !!model && !!currentPage && model.urls.indexOf(String(currentPage.url)) >= 0
    }

    // Account requests waiting for the user: {channel, host, address}.
    property var connectQueue: []
    property var asked: null
    // Downloads waiting for the user, each held aside (paused) until answered, and those
    // answered whose transfer has not finished yet: {request, keep}.
    property var downloadQueue: []
    property var download: null
    property var answeredDownloads: []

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
    function ensureProfile() {
        if (!webProfile) {
            const component = Qt.createComponent("WebProfile.qml")
            webProfile = component.createObject(root, {
                folder: provider ? provider.storagePath : "",
                name: provider ? provider.storageName : ""
            })
        }
        return webProfile
    }
    function openTab(address) {
        tabModel.append({ title: qsTr("New tab") })
        tabBar.currentIndex = tabModel.count - 1
        if (address !== "") open(address)
        else addressField.forceActiveFocus()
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
        const address = addressFor(addressField.text)
        if (address === null) {
            refuse(addressField.text.trim())
            return
        }
        open(address)
    }
    function showNextAsk() {
        if (asked || connectQueue.length === 0) return
        asked = connectQueue.shift()
        connectDialog.answered = false
        connectDialog.open()
    }
    function heldFile(request) {
        return request.downloadDirectory + "/" + request.downloadFileName
    }
    // Carries out the user's answer once the transfer is over: kept files go to the
    // downloads folder, refused ones are deleted; a refused transfer still running stops.
    function settleDownload(request, keep) {
        if (!request.isFinished) {
            if (keep) request.resume()
            else request.cancel()
            answeredDownloads.push({ request: request, keep: keep })
            return
        }
        if (!provider) return
        if (keep) provider.keepDownload(heldFile(request))
        else provider.dropDownload(heldFile(request))
    }
    function showNextDownload() {
        if (download || downloadQueue.length === 0) return
        download = downloadQueue.shift()
        downloadDialog.answered = false
        downloadDialog.open()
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
        onActivated: {
            addressField.forceActiveFocus()
            addressField.selectAll()
        }
    }

    Connections {
        target: root.provider
        function onConnectRequested(channel, host, address) {
            root.connectQueue.push({ channel: channel, host: host, address: address })
            root.showNextAsk()
        }
    }
    Connections {
        target: root.webProfile
        function onDownloadRequested(request) {
            // Nothing reaches the downloads folder before the user says so: the transfer
            // goes to the held folder, paused, and is moved only when kept.
            if (!root.provider || root.provider.heldDownloadsFolder === "") {
                request.cancel()
                return
            }
            request.downloadDirectory = root.provider.heldDownloadsFolder
            request.accept()
            request.pause()
            root.downloadQueue.push(request)
            root.showNextDownload()
        }
        function onDownloadFinished(request) {
            for (let i = 0; i < root.answeredDownloads.length; ++i) {
                const answered = root.answeredDownloads[i]
                if (answered.request !== request) continue
                root.answeredDownloads.splice(i, 1)
                if (answered.keep && root.provider) root.provider.keepDownload(root.heldFile(request))
                else if (root.provider) root.provider.dropDownload(root.heldFile(request))
                return
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            spacing: Theme.spacing / 2
            Layout.fillWidth: true
            Layout.margins: Theme.spacing / 2
            IconButton {
                objectName: "backButton"
                text: qsTr("Back")
                glyph: "\u2190"
                enabled: !!root.currentPage && root.currentPage.canGoBack
                onClicked: root.currentPage.goBack()
            }
            IconButton {
                objectName: "forwardButton"
                text: qsTr("Forward")
                glyph: "\u2192"
                enabled: !!root.currentPage && root.currentPage.canGoForward
                onClicked: root.currentPage.goForward()
            }
            IconButton {
                objectName: "reloadButton"
                text: qsTr("Reload")
                glyph: "\u21bb"
                enabled: !!root.currentPage
                onClicked: root.currentPage.reload()
            }
            VTextField {
                id: addressField
                objectName: "addressField"
                placeholderText: qsTr("Enter an address")
                label: qsTr("Address")
                Layout.fillWidth: true
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                onAccepted: root.go()
            }
            IconButton {
                objectName: "bookmarkPageButton"
                text: root.pageBookmarked ? qsTr("Edit this page's bookmark") : qsTr("Bookmark this page")
                glyph: root.pageBookmarked ? "\u2605" : "\u2606"
                enabled: !!root.bookmarks && !!root.currentPage
                onClicked: bookmarkDialog.openFor(String(root.currentPage.url), root.currentPage.title)
            }
            IconButton {
                objectName: "newTabButton"
                text: qsTr("New tab")
                glyph: "+"
                onClicked: root.openTab("")
            }
        }

        BookmarksBar {
            bookmarks: root.bookmarks
            visible: count > 0
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing / 2
            Layout.rightMargin: Theme.spacing / 2
            onOpenRequested: (url) => root.open(url)
        }

        TabBar {
            id: tabBar
            objectName: "browserTabBar"
            Layout.fillWidth: true
            Repeater {
                model: tabModel
                delegate: TabButton {
                    id: tabButton
                    required property int index
                    required property string title
                    objectName: "browserTab_" + index
                    width: Math.max(120, Math.min(220, tabBar.width / Math.max(1, tabModel.count)))
                    Accessible.name: title
                    contentItem: RowLayout {
                        spacing: 4
                        Text {
                            text: tabButton.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: Theme.text
                            font.pixelSize: Theme.smallSize
                            Layout.fillWidth: true
                        }
                        ToolButton {
                            objectName: "closeTabButton_" + tabButton.index
                            text: "\u00d7"
                            Accessible.name: qsTr("Close tab")
                            implicitWidth: 20
                            implicitHeight: 20
                            padding: 0
                            onClicked: root.closeTab(tabButton.index)
                        }
                    }
                }
            }
        }

        // Why an address was refused, until closed or another address opens.
        Rectangle {
            objectName: "browserBanner"
            visible: root.bannerText !== ""
            color: Theme.errorFill
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? bannerRow.implicitHeight + Theme.spacing : 0
            RowLayout {
                id: bannerRow
                anchors.fill: parent
                anchors.leftMargin: Theme.spacing
                anchors.rightMargin: Theme.spacing / 2
                VLabel {
                    objectName: "browserBannerText"
                    text: root.bannerText
                    color: Theme.danger
                    Layout.fillWidth: true
                }
                IconButton {
                    objectName: "closeBannerButton"
                    text: qsTr("Close")
                    glyph: "\u00d7"
                    onClicked: root.bannerText = ""
                }
            }
        }

        StackLayout {
            id: pages
            currentIndex: tabBar.currentIndex
            Layout.fillWidth: true
            Layout.fillHeight: true
            Repeater {
                id: tabRepeater
                model: tabModel
                delegate: Item {
                    id: tab
                    required property int index
                    readonly property var page: pageLoader.item
                    readonly property string title: page ? (page.title !== "" ? page.title : String(page.url)) : qsTr("New tab")
                    readonly property string shownUrl: page ? String(page.url) : ""

                    function open(address) {
                        if (page) {
                            page.url = address
                            return
                        }
                        pageLoader.setSource("WebPage.qml", {
                            objectName: "webPage_" + index,
                            browserProfile: root.ensureProfile(),
                            provider: root.provider,
                            initialUrl: address
                        })
                    }
                    onTitleChanged: tabModel.setProperty(index, "title", title)
                    onShownUrlChanged: if (root.currentTab === tab && !addressField.activeFocus) addressField.text = shownUrl

                    Loader {
                        anchors.fill: parent
                        active: !tab.page
                        sourceComponent: BrowserStartPage {
                            bookmarks: root.bookmarks
                            dapps: root.dapps
                            currentAccount: root.currentAccount
                            accounts: root.accounts
                            activity: root.activity
                            networks: root.networks
                            savedAddresses: root.savedAddresses
                            onOpenRequested: (url) => root.open(url)
                        }
                    }
                    Loader {
                        id: pageLoader
                        anchors.fill: parent
                    }
                    Connections {
                        target: tab.page
                        function onRefused(address) { root.refuse(address) }
                        function onTabRequested(address) { root.openTab(String(address)) }
                    }
                }
            }
        }
    }
    onCurrentTabChanged: addressField.text = currentTab ? currentTab.shownUrl : ""

    BookmarkDialog {
        id: bookmarkDialog
        bookmarks: root.bookmarks
        onClosed: if (root.currentPage) root.currentPage.forceActiveFocus()
    }

    ConfirmDialog {
        id: connectDialog
        property bool answered: false
        title: root.asked ? qsTr("Connect to %1").arg(root.asked.host) : ""
        question: root.asked
                  ? qsTr("%1 asks to see your wallet account %2. Allow it?").arg(root.asked.host).arg(root.asked.address) : ""
        confirmText: qsTr("Allow")
        confirmByDefault: false
        destructive: false
        objectName: "connectDialog"
        questionName: "connectQuestion"
        confirmName: "connectAllowButton"
        cancelName: "connectDenyButton"
        onConfirmed: {
            answered = true
            if (root.provider && root.asked) root.provider.answerConnect(root.asked.channel, true)
        }
        onClosed: {
            if (!answered && root.provider && root.asked) root.provider.answerConnect(root.asked.channel, false)
            root.asked = null
            Qt.callLater(function() { root.showNextAsk() })
        }
    }

    // The next question once this dialog has closed.
    Timer {
        id: nextDownload
        interval: 0
        onTriggered: root.showNextDownload()
    }
    ConfirmDialog {
        id: downloadDialog
        property bool answered: false
        title: qsTr("Download")
        question: root.download ? qsTr("Save %1 from %2?").arg(root.download.downloadFileName)
                                  .arg(String(root.download.url)) : ""
        confirmText: qsTr("Save")
        confirmByDefault: false
        destructive: false
        objectName: "downloadDialog"
        questionName: "downloadQuestion"
        confirmName: "downloadSaveButton"
        cancelName: "downloadCancelButton"
        onConfirmed: {
            answered = true
            if (root.download) root.settleDownload(root.download, true)
        }
        onClosed: {
            if (!answered && root.download) root.settleDownload(root.download, false)
            root.download = null
            nextDownload.start()
        }
    }
}
