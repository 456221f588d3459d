// The messages of the open chat, newest at the bottom: a row per message by its
// content type, with the sender's picture, grouped with the neighbouring rows of the
// same sender, a line at the start of each day, delivery marks, reactions, quotes that
// jump to their message, inline editing, a hover bar and a menu per message (deleting
// asks first). The list's own rows: the chat's header, "Load more" and the "New messages"
// line. Older pages load when the list reaches its top.
//
// Texts of other people are shown as plain text, or as the escaped HTML the model
// renders; links open only for http and https.
import QtQuick
import QtQuick.Controls.Basic
import Veltrix.Chat
import "../controls"

FocusScope {
    id: messagesView
    // Several lists may be kept, one per chat opened lately; only the shown one carries
    // the names by which the window's parts are found, and only its controls take Tab.
    property bool shown: true
    objectName: shown ? "messagesView" : ""

    // The messages module's view (its getModuleAsVariant).
    property var messagesModule: null
    // The logged-in user's public key: the own messages are editable.
    property string myPublicKey: ""
    readonly property var messagesModel: messagesModule ? messagesModule.model : null
    readonly property bool loading: messagesModule ? messagesModule.loading : false
    // The list holds the chat's whole history: "Load more" would bring nothing.
    readonly property bool historyEnded: messagesModule ? messagesModule.historyEnded : false
    // The newest message is in sight: the list stands at its bottom end.
    readonly property bool showsNewest: messageList.count > 0 && messageList.atYEnd
    // Rows came or went while the list may stand at its bottom end.
    signal rowsChanged()
    // The row of the quote the user followed is marked, and the current row once the
    // keyboard moved it; a chat opens unmarked.
    property string followedQuoteId: ""
    property bool showCurrentRow: false
    onMessagesModuleChanged: {
        followedQuoteId = ""
        showCurrentRow = false
    }

    // The composer takes these up.
    signal replyRequested(string messageId, string senderDisplayName, string text)

    // Only web links leave the program.
    function isOpenableLink(url) {
        const text = String(url).toLowerCase()
        return text.startsWith("http://") || text.startsWith("https://")
    }
    // The main module's view, where the window has one: the program's own
    // links (a community, a channel, a profile, a message) open in the window, and what
    // is none of them goes on to the window's link handling, which opens only web links.
    property var mainView: null
    // The shared links' view, which makes a message's link to copy, and the program's
    // utilities, which know each sender's colour.
    property var sharedUrls: null
    property var utils: null
    function openLink(url) {
        if (mainView && isOpenableLink(url))
            mainView.activateVeltrixDeepLink(String(url))
        else if (isOpenableLink(url))
            Qt.openUrlExternally(url)
    }
    // The rendered text (escaped HTML) shows a link as its address; outside the tags and
    // the anchors already there, each web address becomes a link to itself.
    function linkedText(html) {
        return MessageText.linkAddresses(String(html))
    }
    // An address taken from the rendered text, with its escapes undone.
    function unescapedAddress(link) {
        return MessageText.linkAddress(String(link))
    }
    // The list's current row, which the rows mark once the keyboard moved it.
    readonly property int currentRow: messageList.currentIndex
    function makeCurrent(index) {
        messageList.currentIndex = index
    }
    function loadOlder() {
        if (messagesModule && !messagesView.loading) messagesModule.loadMoreMessages()
    }
    // A new reaction starts without the error of an earlier one.
    function toggleReaction(messageId, emoji) {
        reactionError.text = ""
        messagesModule.toggleReaction(messageId, emoji)
    }
    // Saves an inline edit: an unchanged text only leaves the edit, an empty one stays
    // in it (deleting is the menu's).
    function saveEdit(messageId, oldText, newText) {
        if (newText.trim() === "") return
        if (newText !== oldText) messagesModule.editMessage(messageId, newText)
        leaveEdit(messageId)
    }
    // Deleting a message asks first: the row's menu names the message, the dialog asks,
    // and only its Delete (or Enter) goes to the module.
    property string doomedMessageId: ""
    function askToDelete(messageId) {
        doomedMessageId = messageId
        popups.askToDelete()
    }
    function deleteDoomedMessage() {
        if (doomedMessageId !== "") messagesModule.deleteMessage(doomedMessageId)
    }
    // Where the keyboard was when a row's menu opened: it goes back there once the menu's
    // dialog closes (a popup alone would leave it on the window).
    property Item keyboardBeforeMenu: null
    // A closed menu (Escape, or an entry that opened nothing) leaves the keyboard nowhere
    // in particular: it goes back where it was, so that the menu key opens the menu
    // again. An entry that gave it to something (the edit field, a dialog) keeps it so.
    function keyboardBackAfterMenu() {
        const now = messagesView.Window.activeFocusItem
        const back = messagesView.keyboardBeforeMenu
        if (!back || !back.visible) return
        if (!now || now === messagesView.Window.contentItem || now === back) back.forceActiveFocus()
    }
    function leaveEdit(messageId) {
        messagesModule.setEditModeOff(messageId)
        editEnded()
    }
    // An edit in a row was saved or given up: the keyboard may go back to the composer.
    signal editEnded()
    function copyText(text) {
        clipboardHelper.text = text
        clipboardHelper.selectAll()
        clipboardHelper.copy()
        clipboardHelper.text = ""
    }
    // A row joins the older one above it (sharing its header) when the same person wrote
    // it within five minutes and neither is a row of the list's own; a new day never joins.
    function groupedWithPrevious(row) {
        return row.prevMsgIndex >= 0 && row.prevMsgSenderId === row.senderId && row.prevMsgContentType > ContentType.Unknown
            && !row.prevMsgDeleted && row.timestamp - row.prevMsgTimestamp < 5 * 60 * 1000
    }
    // A message, or the "New messages" line, opens a day when the row above it is of an
    // earlier local day or is none of these (the list's start, "Load more").
    function opensDay(row) {
        const dated = row.contentType === ContentType.NewMessagesMarker
            || (row.contentType > ContentType.Unknown && row.contentType !== ContentType.Gap)
        if (!dated) return false
        const prevDated = row.prevMsgIndex >= 0 && (row.prevMsgContentType === ContentType.NewMessagesMarker
            || (row.prevMsgContentType > ContentType.Unknown && row.prevMsgContentType !== ContentType.Gap))
        return !prevDated || !MessageText.sameDay(row.timestamp, row.prevMsgTimestamp)
    }
    // The colour id of a sender's key, asked once per key (the utilities object computes
    // it from the key); 0 where there is no such object or no key.
    property var colorIds: ({})
    function colorIdOf(senderId) {
        if (senderId === "" || !senderId.startsWith("0x")) return 0
        const known = colorIds[senderId]
        if (known !== undefined) return known
        const id = utils ? Number(utils.getColorId(senderId)) : 0
        colorIds[senderId] = id
        return id
    }
    // The list holds the keyboard: its current row shows the action bar.
    readonly property bool listHasFocus: messageList.activeFocus
    // The quick reactions of the action bar's picker and of the menu.
    readonly property var quickReactions: ["👍", "❤", "😂"]
    // The message whose reaction picker is open, or "".
    readonly property string pickerMessageId: popups.reactionPicker.opened ? popups.reactionPicker.messageId : ""
    function pickReaction(messageId, anchorItem) {
        const picker = popups.reactionPicker
        picker.messageId = messageId
        picker.parent = anchorItem
        picker.x = anchorItem.width - picker.implicitWidth
        picker.y = anchorItem.height + 2
        picker.open()
    }
    // Who deleted a message: the user's own deletion says so instead of the user's name.
    function deletedText(deletedBy, deletedByName) {
        if (deletedBy !== "" && deletedBy === myPublicKey) return qsTr("You deleted this message")
        return deletedByName !== "" ? qsTr("Deleted by %1").arg(deletedByName) : qsTr("Deleted message")
    }

    TextEdit {
        id: clipboardHelper
        visible: false
        textFormat: TextEdit.PlainText
    }

    Connections {
        target: messagesView.messagesModule
        ignoreUnknownSignals: true
        function onScrollToMessage(messageIndex) {
            messageList.positionViewAtIndex(messageIndex, ListView.Center)
            messageList.currentIndex = messageIndex
        }
        function onReactionActionFailed(addAction, error) {
            reactionError.text = addAction ? qsTr("The reaction could not be added") : qsTr("The reaction could not be removed")
        }
    }

    // The list paints its own ground in the theme's colours.
    Rectangle {
        anchors.fill: parent
        color: Theme.surface
    }

    ListView {
        id: messageList
        objectName: messagesView.shown ? "messageList" : ""
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, Theme.messageListMaxWidth)
        anchors.bottom: reactionError.top
        clip: true
        focus: true
        // Row 0 is the newest message: it sits at the bottom.
        verticalLayoutDirection: ListView.BottomToTop
        // Only the rows in sight are made: two lists are kept (the open chat's and the
        // one opened before it), and the rows Qt would make ahead beyond the edge (320 px of
        // them, half as many rows again as a list shows) would stay in each kept list too.
        // A row scrolled into sight is made then.
        cacheBuffer: 0
        // The rows keep their own gaps: a run of one sender's messages sits close.
        spacing: 0
        model: messagesView.messagesModel
        keyNavigationEnabled: true
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Messages")
        // At the top of the list the older page comes (a kept list out of sight asks for none),
        // once the rows in it have been drawn: while a list is made, or its first rows come,
        // it reads as at its top until its rows are placed, and a chat opened with the
        // window would ask for its older page at once.
        onAtYBeginningChanged: if (atYBeginning && count > 0 && messagesView.shown && rowsDrawn) messagesView.loadOlder()
        onCountChanged: {
            messagesView.rowsChanged()
            if (count > 0 && !rowsDrawn) firstFrame.target = messagesView.Window.window
        }
        property bool rowsDrawn: false
        Connections {
            id: firstFrame
            target: null
            function onFrameSwapped() {
                firstFrame.target = null
                messageList.rowsDrawn = true
            }
        }
        // Up and Down move the current row (the list's own handling follows) and mark it;
        // the menu key (or Shift+F10) opens the current message's menu.
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
                messagesView.showCurrentRow = true
                messagesView.followedQuoteId = ""
            }
            const menuKey = event.key === Qt.Key_Menu
                || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))
            if (menuKey && currentItem) {
                currentItem.openMenu()
                event.accepted = true
            } else {
                event.accepted = false
            }
        }

        delegate: MessageDelegate {
            view: messagesView
        }
    }

    // The list holds the keyboard (Tab brought it there): a frame says so, as the rows
    // show nothing until Up or Down moves the current one.
    Rectangle {
        objectName: messagesView.shown ? "messageListFocusFrame" : ""
        anchors.fill: messageList
        visible: messageList.activeFocus
        color: "transparent"
        radius: Theme.radius
        border.width: 2
        border.color: Theme.focus
    }

    MessageListPopups {
        id: popups
        view: messagesView
        list: messageList
    }
    // A message the user sends (a text, a sticker) comes in alone among the newest rows (a
    // peer's answer can be there first): the list goes down to the newest, also when it
    // stood higher up, so that what went out is in sight. Pages come in many rows at once,
    // older ones far from there.
    Connections {
        target: messagesView.messagesModel
        function onRowsInserted(parent, first, last) {
            const model = messagesView.messagesModel
            if (first > 2 || last - first > 1 || !messagesView.shown || !model) return
            const mine = ModelRows.roleNumbers(model, ["amISender"])[0]
            if (mine === undefined) return
            for (let row = first; row <= Math.min(last, 2); ++row) {
                if (model.data(model.index(row, 0), mine)) {
                    Qt.callLater(messageList.positionViewAtBeginning)
                    return
                }
            }
        }
    }

    VLabel {
        id: reactionError
        objectName: messagesView.shown ? "reactionError" : ""
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        // A fixed line: the text's own height would follow the height it is given.
        height: text === "" ? 0 : Theme.bodySize * 2
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
        color: Theme.danger
        text: ""
    }

    BusyIndicator {
        objectName: messagesView.shown ? "messagesLoading" : ""
        anchors.centerIn: parent
        // A kept list out of sight would draw frames for a spinner no one sees.
        running: messagesView.loading && messagesView.shown
        visible: running
    }
}
