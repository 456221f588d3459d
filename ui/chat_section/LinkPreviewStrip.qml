// The link preview cards of the typed text, side by side; a card's × dismisses it, and a
// dismissed card stays away.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Veltrix.Chat
import "../controls"

ListView {
    id: strip
    // The input area's view (QML: chatSectionChatContentInputArea).
    required property var inputArea
    readonly property var linkPreviews: inputArea ? inputArea.linkPreviewModel : null

    // Cards of previews the user has not dismissed.
    property int liveCards: 0
    function countLiveCards() {
        liveCards = ModelRows.count(linkPreviews, "immutable", false)
    }
    onLinkPreviewsChanged: countLiveCards()
    Connections {
        target: strip.linkPreviews
        function onRowsInserted() { strip.countLiveCards() }
        function onRowsRemoved() { strip.countLiveCards() }
        function onDataChanged() { strip.countLiveCards() }
        function onModelReset() { strip.countLiveCards() }
    }

    objectName: "linkPreviewList"
    // The cards, with room below them for the bar that shows there are more.
    height: strip.liveCards > 0 ? 72 + 10 : 0
    visible: height > 0
    orientation: ListView.Horizontal
    spacing: Theme.spacing / 2
    clip: true
    model: strip.linkPreviews
    Accessible.role: Accessible.List
    Accessible.name: qsTr("Link previews")
    ScrollBar.horizontal: ScrollBar {
        objectName: "linkPreviewScrollBar"
        policy: strip.contentWidth > strip.width ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    }

    delegate: LinkPreviewCard {
        required property int index
        required property bool immutable
        visible: !immutable
        width: immutable ? 0 : 220
        removable: true
        onRemoveRequested: strip.inputArea.removeLinkPreviewData(index)
    }
}
