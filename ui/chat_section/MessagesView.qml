// The messages of the open chat, newest at the bottom: a row per message by its
// content type, grouped with the neighbouring rows of the same sender, with delivery
// marks, reactions, quotes that jump to their message, inline editing and a menu per
// message (deleting asks first). The list's own rows: the chat's header, "Load more" and the "New messages"
// line. Older pages load when the list reaches its top.
//
// Texts of other people are shown as plain text, or as the escaped HTML the model
// renders; links open only for http and https.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"

FocusScope {
    id: messagesView
    objectName: "messagesView"

    // The messages module's view (its getModuleAsVariant).
    required property var messagesModule
    // The logged-in user's public key: the own messages are editable.
    property string myPublicKey: ""
    readonly property var messagesModel: messagesModule ? messagesModule.model : null
    readonly property bool loading: messagesModule ? messagesModule.loading : false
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

    // Content types of the rows the list makes itself and of the messages shown apart.
    readonly property int newMessagesMarker: -3
    readonly property int fetchMoreButton: -2
    readonly property int chatIdentifier: -1
    readonly property int sticker: 2
    readonly property int image: 7
    readonly property int systemMessageGroup: 6
    readonly property int gap: 10

    // Only web links leave the program.
    function isOpenableLink(url) {
        const text = String(url).toLowerCase()
        return text.startsWith("http://") || text.startsWith("https://")
    }
    function openLink(url) {
        if (isOpenableLink(url)) Qt.openUrlExternally(url)
    }
    // A message's text as the model renders it (escaped HTML), without the line that
    // the closing paragraph tag would leave below it; the paragraphs between keep their
    // line breaks, and nothing of the text itself is touched.
    function tightText(html) {
        const text = String(html)
        return text.endsWith("</p>") ? text.slice(0, -4) : text
    }
    // The rendered text shows a link as its address; outside the tags and the anchors
    // already there, each web address becomes a link to itself. The text is escaped: an
    // escaped quote or angle bracket, a run of spaces (&nbsp;) or closing punctuation
    // ends an address, so none can reach out of its tag.
    readonly property var webAddress: /https?:\/\/(?:(?!&(?:nbsp|quot|lt|gt);)[^\s<])*(?:(?!&(?:nbsp|quot|lt|gt);)[^\s<.,;:!?)\]'])/gi
    function linkedText(html) {
        const pieces = String(html).split(/(<[^>]*>)/)
        let inAnchor = false
        for (let i = 0; i < pieces.length; ++i) {
            const piece = pieces[i]
            if (piece.startsWith("<")) {
                if (/^<a[\s>]/i.test(piece)) inAnchor = true
                else if (/^<\/a>/i.test(piece)) inAnchor = false
            } else if (!inAnchor) {
                pieces[i] = piece.replace(webAddress, address => '<a href="' + address + '">' + address + '</a>')
            }
        }
        return pieces.join("")
    }
    // An address taken from the rendered text, with its four escapes undone.
    function unescapedAddress(link) {
        const escapes = { "&quot;": '"', "&amp;": "&", "&lt;": "<", "&gt;": ">" }
        return String(link).replace(/&(quot|amp|lt|gt);/g, escape => escapes[escape])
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
        deleteDialog.open()
    }
    function deleteDoomedMessage() {
        if (doomedMessageId !== "") messagesModule.deleteMessage(doomedMessageId)
    }
    // Where the keyboard was when a row's menu opened: it goes back there once the menu's
    // dialog closes (a popup alone would leave it on the window).
    property Item keyboardBeforeMenu: null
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
    // A row joins the one below it (older) when the same person wrote it within
    // five minutes and neither is a row of the list's own.
    function groupedWithPrevious(row) {
        return row.prevMsgIndex >= 0 && row.prevMsgSenderId === row.senderId && row.prevMsgContentType > 0
            && !row.prevMsgDeleted && row.timestamp - row.prevMsgTimestamp < 5 * 60 * 1000
    }
    // Who deleted a message: the user's own deletion says so instead of the user's name.
    function deletedText(deletedBy, deletedByName) {
        if (deletedBy !== "" && deletedBy === myPublicKey) return qsTr("You deleted this message")
        return deletedByName !== "" ? qsTr("Deleted by %1").arg(deletedByName) : qsTr("Deleted message")
    }
    function deliveryMark(status) {
        switch (status) {
        case "sending": return qsTr("Sending")
        case "sent": return qsTr("Sent")
        case "delivered": return qsTr("Delivered")
        case "expired": return qsTr("Not sent")
        default: return ""
        }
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

    ListView {
        id: messageList
        objectName: "messageList"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: reactionError.top
        clip: true
        focus: true
        // Row 0 is the newest message: it sits at the bottom.
        verticalLayoutDirection: ListView.BottomToTop
        spacing: 2
        model: messagesView.messagesModel
        keyNavigationEnabled: true
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Messages")
        // At the top of the list the older page comes.
        onAtYBeginningChanged: if (atYBeginning && count > 0) messagesView.loadOlder()
        onCountChanged: messagesView.rowsChanged()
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

        // Each row is a focus scope: the list gives its current row the focus, and the
        // row hands it on to its edit field, so that an edit started while the list
        // moves to the message (Up in the composer) keeps the keyboard.
        delegate: FocusScope {
            id: row
            required property int index
            required property var model
            readonly property string messageId: row.model.id
            required property int contentType
            required property string senderId
            required property string senderDisplayName
            required property string messageText
            required property string unparsedText
            required property string messageImage
            required property string sticker
            required property double timestamp
            required property bool amISender
            required property string outgoingStatus
            required property string resendError
            required property bool pinned
            required property bool deleted
            required property string deletedBy
            required property string deletedByContactDisplayName
            required property bool isEdited
            required property bool editMode
            required property var reactions
            required property string responseToMessageWithId
            required property string quotedMessageText
            required property string quotedMessageAuthorDisplayName
            required property bool quotedMessageDeleted
            required property int prevMsgIndex
            required property string prevMsgSenderId
            required property int prevMsgContentType
            required property bool prevMsgDeleted
            required property double prevMsgTimestamp

            readonly property bool grouped: messagesView.groupedWithPrevious(row)
            readonly property bool isMessage: contentType > 0 && contentType !== messagesView.gap

            width: ListView.view.width
            height: loader.implicitHeight + 4
            objectName: "messageRow_" + row.messageId

            function openMenu() {
                // qmllint disable type
                if (loader.item && loader.item.openMenu) loader.item.openMenu()
                // qmllint enable type
            }

            Loader {
                id: loader
                anchors.left: parent.left
                anchors.right: parent.right
                sourceComponent: row.contentType === messagesView.newMessagesMarker ? markerRow
                    : row.contentType === messagesView.fetchMoreButton ? fetchMoreRow
                    : row.contentType === messagesView.chatIdentifier ? identifierRow
                    : row.contentType === messagesView.gap ? gapRow
                    : messageRow
            }

            Component {
                id: markerRow
                Item {
                    objectName: "newMessagesMarker"
                    implicitHeight: markerLabel.implicitHeight + Theme.spacing
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        height: 1
                        color: Theme.danger
                    }
                    VLabel {
                        id: markerLabel
                        anchors.centerIn: parent
                        text: qsTr("New messages")
                        color: Theme.danger
                        font.pixelSize: Theme.smallSize
                    }
                }
            }
            Component {
                id: fetchMoreRow
                Item {
                    implicitHeight: loadMoreButton.implicitHeight + Theme.spacing
                    VButton {
                        id: loadMoreButton
                        objectName: "loadMoreButton"
                        anchors.centerIn: parent
                        text: qsTr("Load more")
                        enabled: !messagesView.loading
                        onClicked: messagesView.loadOlder()
                    }
                }
            }
            Component {
                id: identifierRow
                Column {
                    objectName: "chatIdentifierRow"
                    padding: Theme.padding
                    spacing: 4
                    VLabel {
                        text: row.senderDisplayName
                        font.pixelSize: Theme.headingSize
                    }
                    VLabel {
                        text: qsTr("The beginning of this chat")
                        color: Theme.mutedText
                        font.pixelSize: Theme.smallSize
                    }
                }
            }
            Component {
                id: gapRow
                Item {
                    implicitHeight: gapButton.implicitHeight + Theme.spacing
                    VButton {
                        id: gapButton
                        anchors.centerIn: parent
                        text: qsTr("Fetch missing messages")
                        onClicked: messagesView.messagesModule.fillGaps(row.messageId)
                    }
                }
            }
            Component {
                id: messageRow
                Rectangle {
                    id: bubble
                    objectName: "messageBubble_" + row.messageId
                    readonly property bool highlighted: messagesView.followedQuoteId !== ""
                        ? row.messageId === messagesView.followedQuoteId
                        : messagesView.showCurrentRow && messageList.currentIndex === row.index
                    implicitHeight: content.implicitHeight + 8
                    color: highlighted ? Qt.rgba(0.26, 0.38, 0.87, 0.14) : "transparent"
                    radius: Theme.radius
                    Accessible.role: Accessible.ListItem
                    Accessible.name: row.senderDisplayName + ": " + row.unparsedText

                    // From the keyboard the menu opens at the row's top left.
                    function openMenu() {
                        messageMenu.popup(Theme.padding, 0)
                    }

                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: Qt.RightButton
                        onClicked: {
                            messageList.currentIndex = row.index
                            messageMenu.popup()
                        }
                    }

                    Column {
                        id: content
                        x: Theme.padding
                        width: parent.width - 2 * Theme.padding
                        spacing: 2
                        topPadding: 4

                        Row {
                            spacing: Theme.spacing / 2
                            visible: !row.grouped
                            VLabel {
                                text: row.senderDisplayName
                                font.bold: true
                                wrapMode: Text.NoWrap
                            }
                            VLabel {
                                text: Qt.formatDateTime(new Date(row.timestamp), "hh:mm")
                                color: Theme.mutedText
                                font.pixelSize: Theme.smallSize
                                wrapMode: Text.NoWrap
                            }
                            VLabel {
                                visible: row.pinned
                                text: qsTr("Pinned")
                                color: Theme.accent
                                font.pixelSize: Theme.smallSize
                            }
                        }

                        // The quoted message: a click goes to it, paging back when needed.
                        // The box fits the quote, at most the row's width, and all of it
                        // takes the click.
                        // A deleted message shows no quote either.
                        Rectangle {
                            visible: row.responseToMessageWithId !== "" && !row.deleted
                            width: Math.min(quote.implicitWidth + Theme.spacing, content.width)
                            height: visible ? quote.implicitHeight + 4 : 0
                            color: Theme.background
                            radius: 4
                            VLabel {
                                id: quote
                                objectName: "quote_" + row.messageId
                                x: Theme.spacing / 2
                                y: 2
                                width: parent.width - Theme.spacing
                                text: row.quotedMessageDeleted ? qsTr("Deleted message")
                                    : row.quotedMessageAuthorDisplayName + ": " + row.quotedMessageText
                                color: Theme.mutedText
                                elide: Text.ElideRight
                                maximumLineCount: 2
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: {
                                    messagesView.followedQuoteId = row.responseToMessageWithId
                                    messagesView.messagesModule.jumpToMessage(row.responseToMessageWithId)
                                }
                            }
                        }

                        VLabel {
                            objectName: "deletedMark_" + row.messageId
                            visible: row.deleted
                            text: messagesView.deletedText(row.deletedBy, row.deletedByContactDisplayName)
                            color: Theme.mutedText
                            font.italic: true
                        }

                        // The text as the model renders it, escaped HTML, its web addresses made links.
                        Text {
                            objectName: "messageText_" + row.messageId
                            visible: !row.deleted && !row.editMode && row.messageText !== ""
                            width: content.width
                            text: messagesView.linkedText(messagesView.tightText(row.messageText))
                            textFormat: Text.StyledText
                            wrapMode: Text.Wrap
                            color: Theme.text
                            font.pixelSize: Theme.bodySize
                            linkColor: Theme.accent
                            onLinkActivated: link => messagesView.openLink(messagesView.unescapedAddress(link))
                        }
                        // A bridged or system text without rendering stays plain.
                        VLabel {
                            visible: !row.deleted && !row.editMode && row.messageText === "" && row.unparsedText !== ""
                            width: content.width
                            text: row.unparsedText
                        }
                        // The link previews sent with the message; a card opens its link.
                        Flow {
                            objectName: "messageLinkPreviews_" + row.messageId
                            width: content.width
                            spacing: 4
                            visible: !row.deleted && sentPreviews.count > 0
                            Repeater {
                                id: sentPreviews
                                model: row.model.linkPreviewModel
                                delegate: LinkPreviewCard {
                                    onOpenRequested: messagesView.openLink(url)
                                }
                            }
                        }
                        Image {
                            visible: !row.deleted && (row.messageImage !== "" || row.sticker !== "")
                            source: row.contentType === messagesView.sticker ? row.sticker : row.messageImage
                            width: Math.min(content.width, 240)
                            height: visible ? 160 : 0
                            fillMode: Image.PreserveAspectFit
                            asynchronous: true
                        }

                        // Inline edit: Enter saves, Escape leaves it. The field is made only
                        // while the row is edited: a text field in every row would make a
                        // page of rows several times slower to build.
                        Loader {
                            active: row.editMode
                            visible: active
                            width: content.width
                            // Each edit is made anew from the message's text, so an
                            // abandoned edit never comes back.
                            sourceComponent: VTextField {
                                id: editField
                                objectName: "editField_" + row.messageId
                                Component.onCompleted: forceActiveFocus()
                                text: row.unparsedText
                                Keys.onReturnPressed: messagesView.saveEdit(row.messageId, row.unparsedText, editField.text)
                                Keys.onEnterPressed: messagesView.saveEdit(row.messageId, row.unparsedText, editField.text)
                                Keys.onEscapePressed: messagesView.leaveEdit(row.messageId)
                            }
                        }

                        Row {
                            spacing: Theme.spacing / 2
                            VLabel {
                                objectName: "editedMark_" + row.messageId
                                visible: row.isEdited && !row.deleted
                                text: qsTr("(edited)")
                                color: Theme.mutedText
                                font.pixelSize: Theme.smallSize
                            }
                            VLabel {
                                objectName: "deliveryMark_" + row.messageId
                                visible: row.amISender && !row.deleted && text !== ""
                                text: messagesView.deliveryMark(row.outgoingStatus)
                                color: row.outgoingStatus === "expired" ? Theme.danger : Theme.mutedText
                                font.pixelSize: Theme.smallSize
                            }
                            // Made only for a message that was not sent, as the menu below.
                            Loader {
                                active: row.amISender && row.outgoingStatus === "expired"
                                visible: active
                                sourceComponent: VButton {
                                    objectName: "resendButton_" + row.messageId
                                    text: qsTr("Resend")
                                    onClicked: messagesView.messagesModule.resendMessage(row.messageId)
                                }
                            }
                            VLabel {
                                objectName: "resendError_" + row.messageId
                                visible: row.resendError !== ""
                                text: row.resendError
                                color: Theme.danger
                                font.pixelSize: Theme.smallSize
                            }
                        }

                        // Reaction chips: a click adds or takes back the user's own.
                        Flow {
                            width: content.width
                            spacing: 4
                            visible: reactionChips.count > 0
                            Repeater {
                                id: reactionChips
                                model: row.reactions
                                delegate: VButton {
                                    required property string emoji
                                    required property bool didIReactWithThisEmoji
                                    required property int numberOfReactions
                                    objectName: "reaction_" + row.messageId + "_" + emoji
                                    text: emoji + " " + numberOfReactions
                                    // Wide enough for the emoji and the count, beside the button's own padding.
                                    implicitWidth: implicitContentWidth + leftPadding + rightPadding + Theme.spacing / 2
                                    implicitHeight: 28
                                    primary: didIReactWithThisEmoji
                                    Accessible.name: qsTr("%1 reactions with %2").arg(numberOfReactions).arg(emoji)
                                    onClicked: messagesView.toggleReaction(row.messageId, emoji)
                                }
                            }
                        }
                    }

                    // The row's menu is made at its first right click: ten menu items in
                    // every row would make a page of rows several times slower to build.
                    Loader {
                        id: messageMenu
                        active: false
                        // Opens the menu at (x, y) of the row's bubble, or at the pointer.
                        function popup(x, y) {
                            messagesView.keyboardBeforeMenu = messagesView.Window.activeFocusItem
                            active = true
                            // qmllint disable type
                            if (x === undefined) item.popup()
                            else item.popup(x, y)
                            // qmllint enable type
                        }
                        sourceComponent: Menu {
                            parent: bubble
                            objectName: "messageMenu_" + row.messageId
                            Repeater {
                                model: ["👍", "❤", "😂"]
                                delegate: MenuItem {
                                    required property string modelData
                                    objectName: "reactMenuItem_" + modelData
                                    text: qsTr("React %1").arg(modelData)
                                    enabled: !row.deleted
                                    onTriggered: messagesView.toggleReaction(row.messageId, modelData)
                                }
                            }
                            MenuItem {
                                objectName: "replyMenuItem"
                                text: qsTr("Reply")
                                enabled: !row.deleted
                                onTriggered: messagesView.replyRequested(row.messageId, row.senderDisplayName, row.unparsedText)
                            }
                            MenuItem {
                                objectName: "editMenuItem"
                                text: qsTr("Edit")
                                enabled: row.amISender && !row.deleted && row.messageImage === "" && row.sticker === ""
                                onTriggered: messagesView.messagesModule.setEditModeOn(row.messageId)
                            }
                            MenuItem {
                                objectName: "pinMenuItem"
                                text: row.pinned ? qsTr("Unpin") : qsTr("Pin")
                                enabled: !row.deleted
                                onTriggered: row.pinned ? messagesView.messagesModule.unpinMessage(row.messageId)
                                                        : messagesView.messagesModule.pinMessage(row.messageId)
                            }
                            MenuItem {
                                objectName: "markUnreadMenuItem"
                                text: qsTr("Mark as unread")
                                enabled: !row.deleted
                                onTriggered: messagesView.messagesModule.markMessageAsUnread(row.messageId)
                            }
                            MenuItem {
                                objectName: "copyMenuItem"
                                text: qsTr("Copy")
                                enabled: row.unparsedText !== ""
                                onTriggered: messagesView.copyText(row.unparsedText)
                            }
                            MenuItem {
                                objectName: "resendMenuItem"
                                text: qsTr("Resend")
                                enabled: row.amISender && row.outgoingStatus === "expired"
                                onTriggered: messagesView.messagesModule.resendMessage(row.messageId)
                            }
                            MenuItem {
                                objectName: "deleteMenuItem"
                                text: qsTr("Delete")
                                enabled: row.amISender && !row.deleted
                                onTriggered: messagesView.askToDelete(row.messageId)
                            }
                        }
                    }
                }
            }
        }
    }

    // The list holds the keyboard (Tab brought it there): a frame says so, as the rows
    // show nothing until Up or Down moves the current one.
    Rectangle {
        objectName: "messageListFocusFrame"
        anchors.fill: messageList
        visible: messageList.activeFocus
        color: "transparent"
        radius: Theme.radius
        border.width: 2
        border.color: Theme.focus
    }

    // Enter on the focused button (Delete at first), Escape or Cancel gives up.
    ConfirmDialog {
        id: deleteDialog
        objectName: "deleteMessageDialog"
        title: qsTr("Delete message")
        question: qsTr("Delete this message for everyone in the chat? This cannot be undone.")
        confirmText: qsTr("Delete")
        questionName: "deleteMessageQuestion"
        confirmName: "confirmDeleteMessage"
        cancelName: "cancelDeleteMessage"
        onConfirmed: messagesView.deleteDoomedMessage()
        onClosed: {
            messagesView.doomedMessageId = ""
            const back = messagesView.keyboardBeforeMenu
            messagesView.keyboardBeforeMenu = null
            if (back && back.visible) back.forceActiveFocus()
            else messageList.forceActiveFocus()
        }
    }

    VLabel {
        id: reactionError
        objectName: "reactionError"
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
        objectName: "messagesLoading"
        anchors.centerIn: parent
        running: messagesView.loading
        visible: running
    }
}
