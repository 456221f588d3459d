// The Browser's pages, one per tab, the current tab's in sight. A tab shows the start
// page until it opens an address; then its web page is made, on the logged-in profile's
// web storage (made with the first page, so that no web engine starts before the user
// browses). A page's title names its tab.
import QtQuick
import Veltrix.Chat
import QtQuick.Layouts

StackLayout {
    id: stack

    // The tabs, each {title}: a page's title is written back to its tab's entry.
    required property ListModel tabs
    // What the start page shows, and the wallet as pages see it; each may be missing.
    required property BookmarksView bookmarks
    required property DappPermissionsModuleView dapps
    required property BrowserAccountView currentAccount
    // The wallet's accounts and the section's activity controller (untyped objects).
    required property var accounts
    required property var activity
    required property WalletNetworksView networks
    required property WalletSavedAddressesView savedAddresses
    required property DappProvider provider

    // The logged-in profile's web storage, made when the first page opens. Untyped: naming
    // its type would load the web engine with the Browser.
    property var webProfile: null
    readonly property alias tabItemCount: tabRepeater.count

    // A start page's bookmark or dapp asks to be opened in its tab.
    signal openRequested(string url)
    // A page was refused an address of another scheme.
    signal refused(url address)
    // A page asked for a window: it opens as a tab.
    signal tabRequested(string address)
    // The address `tab` shows changed.
    signal addressShown(Item tab, string address)

    // The tab's item at `index` (its `page`, `title`, `shownUrl` and `open(address)`).
    function tabAt(index) {
        return tabRepeater.itemAt(index)
    }
    function ensureProfile() {
        if (!webProfile) {
            const component = Qt.createComponent("WebProfile.qml")
            webProfile = component.createObject(stack, {
                folder: provider ? provider.storagePath : "",
                name: provider ? provider.storageName : ""
            })
        }
        return webProfile
    }

    Repeater {
        id: tabRepeater
        model: stack.tabs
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
                    browserProfile: stack.ensureProfile(),
                    provider: stack.provider,
                    initialUrl: address
                })
            }
            onTitleChanged: stack.tabs.setProperty(index, "title", title)
            onShownUrlChanged: stack.addressShown(tab, shownUrl)

            Loader {
                anchors.fill: parent
                active: !tab.page
                sourceComponent: BrowserStartPage {
                    bookmarks: stack.bookmarks
                    dapps: stack.dapps
                    currentAccount: stack.currentAccount
                    accounts: stack.accounts
                    activity: stack.activity
                    networks: stack.networks
                    savedAddresses: stack.savedAddresses
                    onOpenRequested: (url) => stack.openRequested(url)
                }
            }
            Loader {
                id: pageLoader
                anchors.fill: parent
            }
            Connections {
                target: tab.page
                function onRefused(address) { stack.refused(address) }
                function onTabRequested(address) { stack.tabRequested(String(address)) }
            }
        }
    }
}
