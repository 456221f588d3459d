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
    // The list holds the chat's previews only while it has a card to draw: every chat
    // opened hands the composer other models, and a list bound to each would take it up
    // at every switch. A model that gets its first card is bound a pass of the event loop
    // later, outside the model's own signal, which a list given the model there would
    // also receive (and draw the new card twice).
    property var shownPreviews: null
    // Written only when it changes: each write of a var property tells the list again, and
    // most switches hand over a chat without cards (null for null).
    function bindPreviews() {
        const next = liveCards > 0 ? linkPreviews : null
        if (shownPreviews !== next) shownPreviews = next
    }
    function followPreviews() {
        countLiveCards()
        if (liveCards > 0 && shownPreviews !== linkPreviews) bindLater.restart()
        else bindPreviews()
    }
    Timer {
        id: bindLater
        interval: 0
        onTriggered: strip.bindPreviews()
    }
    onLinkPreviewsChanged: {
        countLiveCards()
        bindPreviews()
    }
    Connections {
        target: strip.linkPreviews
        function onRowsInserted() { strip.followPreviews() }
        function onRowsRemoved() { strip.followPreviews() }
        function onDataChanged() { strip.followPreviews() }
        function onModelReset() { strip.followPreviews() }
    }

    objectName: "linkPreviewList"
    // The cards, with room below them for the bar that shows there are more.
    height: strip.liveCards > 0 ? 72 + 10 : 0
    visible: height > 0
    orientation: ListView.Horizontal
    spacing: Theme.spacing / 2
    clip: true
    model: strip.shownPreviews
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
