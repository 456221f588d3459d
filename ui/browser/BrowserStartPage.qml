// What a new tab shows before it opens an address: the wallet account offered to dapps
// with its switcher, the bookmarks (add, rename, delete, open; other devices' changes
// show as they come), the dapps that hold permissions, and the section's activity.
// Names and addresses are the user's or other sites' text: plain text only.
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import QtQuick.Layouts
import "../controls"

FocusScope {
    id: root

    // The bookmarks' view (QML: bookmarkModule), the dapps' (dappPermissionsModule) and
    // the current account's (browserSectionCurrentAccount); each may be missing.
    required property BookmarksView bookmarks
    required property DappPermissionsModuleView dapps
    required property BrowserAccountView currentAccount
    // The wallet's accounts for the switcher (a model QML has no type for) and the
    // section's activity controller (not a QML type either).
    required property var accounts
    required property var activity
    // The networks and the saved addresses, whose names the activity shows.
    required property WalletNetworksView networks
    required property WalletSavedAddressesView savedAddresses

    // A bookmark asks to be opened in this tab.
    signal openRequested(string url)

    // The url of the bookmark picked for renaming or deleting, "" for none.
    property string selectedUrl: ""

    function addBookmark() {
        const url = urlField.text.trim()
        if (!bookmarks || url === "") return
        bookmarks.addBookmark(url, nameField.text.trim())
        urlField.text = ""
        nameField.text = ""
    }
    function renameSelected() {
        if (!bookmarks || selectedUrl === "" || renameField.text.trim() === "") return
        bookmarks.updateBookmark(selectedUrl, selectedUrl, renameField.text.trim())
    }
    function deleteSelected() {
        if (!bookmarks || selectedUrl === "") return
        bookmarks.deleteBookmark(selectedUrl)
        selectedUrl = ""
        renameField.text = ""
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.padding
        spacing: Theme.spacing

        CurrentAccountMenu {
            currentAccount: root.currentAccount
            accounts: root.accounts
            Layout.fillWidth: true
        }

        VLabel {
            text: qsTr("Bookmarks")
            font.pixelSize: Theme.headingSize
        }
        RowLayout {
            spacing: Theme.spacing
            VTextField {
                id: urlField
                objectName: "bookmarkUrlField"
                placeholderText: qsTr("Address")
                focus: true
                Layout.fillWidth: true
                onAccepted: root.addBookmark()
            }
            VTextField {
                id: nameField
                objectName: "bookmarkNameField"
                placeholderText: qsTr("Name")
                Layout.fillWidth: true
                onAccepted: root.addBookmark()
            }
            VButton {
                objectName: "addBookmarkButton"
                text: qsTr("Add")
                compact: true
                primary: true
                enabled: !!root.bookmarks && urlField.text.trim() !== ""
                onClicked: root.addBookmark()
            }
        }
        ListView {
            id: bookmarkList
            objectName: "bookmarksList"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, 240)
            clip: true
            model: root.bookmarks ? root.bookmarks.model : null
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Bookmarks")
            delegate: ItemDelegate {
                id: bookmarkRow
                required property int index
                required property string name
                required property string url
                objectName: "bookmarkRow_" + index
                width: ListView.view.width
                highlighted: root.selectedUrl === url
                Accessible.name: ShownText.line(name !== "" ? name : url)
                contentItem: RowLayout {
                    spacing: Theme.spacing
                    VLabel {
                        text: ShownText.line(bookmarkRow.name)
                        font.bold: true
                        wrapMode: Text.NoWrap
                        elide: Text.ElideRight
                        Layout.preferredWidth: 200
                    }
                    VLabel {
                        text: ShownText.line(bookmarkRow.url)
                        color: Theme.mutedText
                        wrapMode: Text.NoWrap
                        elide: Text.ElideMiddle
                        Layout.fillWidth: true
                    }
                }
                // A second click on the chosen bookmark puts its actions away again.
                onClicked: {
                    if (root.selectedUrl === url) {
                        root.selectedUrl = ""
                        return
                    }
                    root.selectedUrl = url
                    renameField.text = name
                }
            }
        }
        RowLayout {
            spacing: Theme.spacing
            visible: root.selectedUrl !== ""
            VTextField {
                id: renameField
                objectName: "renameBookmarkField"
                placeholderText: qsTr("New name")
                Layout.fillWidth: true
                onAccepted: root.renameSelected()
                Keys.onEscapePressed: root.selectedUrl = ""
            }
            VButton {
                objectName: "renameBookmarkButton"
                text: qsTr("Rename")
                compact: true
                enabled: renameField.text.trim() !== ""
                onClicked: root.renameSelected()
            }
            VButton {
                objectName: "openBookmarkButton"
                text: qsTr("Open")
                compact: true
                onClicked: root.openRequested(root.selectedUrl)
            }
            VButton {
                objectName: "deleteBookmarkButton"
                text: qsTr("Delete")
                compact: true
                destructive: true
                onClicked: root.deleteSelected()
            }
            VButton {
                objectName: "closeBookmarkActions"
                text: qsTr("Cancel")
                compact: true
                onClicked: root.selectedUrl = ""
            }
        }

        DappPermissionsView {
            dapps: root.dapps
            Layout.fillWidth: true
        }

        BrowserActivity {
            activity: root.activity
            currentAccount: root.currentAccount
            networks: root.networks
            savedAddresses: root.savedAddresses
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
