// The Browser's tool bar over the pages: back, forward and reload for the current page,
// the address bar, the star that bookmarks the page (filled while it has a bookmark) and
// a new tab. It acts on nothing itself: each button asks the view, which knows the page.
import QtQuick
import QtQuick.Layouts
import "../controls"

RowLayout {
    id: bar

    // What the current page allows, and whether it can be bookmarked and already is.
    required property bool hasPage
    required property bool canGoBack
    required property bool canGoForward
    required property bool canBookmark
    required property bool pageBookmarked

    // What the address bar shows: the current page's address, or what the user types.
    property alias addressText: addressField.text
    readonly property alias addressFocused: addressField.activeFocus

    signal backRequested()
    signal forwardRequested()
    signal reloadRequested()
    // Enter in the address bar.
    signal addressAccepted()
    signal bookmarkRequested()
    signal newTabRequested()

    // Gives the address bar the keyboard, its text selected when asked for.
    function focusAddress(selectAll) {
        addressField.forceActiveFocus()
        if (selectAll) addressField.selectAll()
    }

    spacing: Theme.spacing / 2
    IconButton {
        objectName: "backButton"
        text: qsTr("Back")
        glyph: "\u2190"
        enabled: bar.canGoBack
        onClicked: bar.backRequested()
    }
    IconButton {
        objectName: "forwardButton"
        text: qsTr("Forward")
        glyph: "\u2192"
        enabled: bar.canGoForward
        onClicked: bar.forwardRequested()
    }
    IconButton {
        objectName: "reloadButton"
        text: qsTr("Reload")
        glyph: "\u21bb"
        enabled: bar.hasPage
        onClicked: bar.reloadRequested()
    }
    VTextField {
        id: addressField
        objectName: "addressField"
        placeholderText: qsTr("Enter an address")
        label: qsTr("Address")
        Layout.fillWidth: true
        inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
        onAccepted: bar.addressAccepted()
    }
    IconButton {
        objectName: "bookmarkPageButton"
        text: bar.pageBookmarked ? qsTr("Edit this page's bookmark") : qsTr("Bookmark this page")
        glyph: bar.pageBookmarked ? "\u2605" : "\u2606"
        enabled: bar.canBookmark
        onClicked: bar.bookmarkRequested()
    }
    IconButton {
        objectName: "newTabButton"
        text: qsTr("New tab")
        glyph: "+"
        onClicked: bar.newTabRequested()
    }
}
