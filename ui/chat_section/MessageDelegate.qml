// One row of the message list: a message, or one of the rows the list makes itself
// (the "New messages" line, "Load more", the chat's first row, a gap), picked by the
// row's content type. Each row is a focus scope: the list gives its current row the
// focus, and the row hands it on to its edit field, so that an edit started while the
// list moves to the message (Up in the composer) keeps the keyboard.
import QtQuick
import Veltrix.Chat

FocusScope {
    id: entry
    // The message list (MessagesView) the row belongs to.
    required property var view
    required property int index
    // The roles only a rare part of the row shows (the quote, a deleted mark) are read from
    // the model where that part is made, not copied into every row.
    required property var model
    readonly property string messageId: entry.model.id
    required property int contentType
    required property string senderId
    required property string senderDisplayName
    required property string senderIcon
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
    required property bool isEdited
    required property bool editMode
    required property var reactions
    required property string responseToMessageWithId
    required property int prevMsgIndex
    required property string prevMsgSenderId
    required property int prevMsgContentType
    required property bool prevMsgDeleted
    required property double prevMsgTimestamp

    readonly property bool isMessage: contentType > ContentType.Unknown && contentType !== ContentType.Gap
    // A message (or the "New messages" line) that opens a day has the day's line above it.
    readonly property bool opensDay: entry.view.opensDay(entry)
    readonly property bool grouped: !entry.opensDay && entry.view.groupedWithPrevious(entry)

    width: ListView.view.width
    // The day line counts by whether the row opens a day, not by whether it is drawn: a
    // hidden list (a chat kept for a quick return) would otherwise lay every row out anew.
    // Most rows open no day and make no line at all.
    height: (entry.opensDay ? dayLine.implicitHeight : 0) + loader.implicitHeight
    objectName: "messageRow_" + entry.messageId
    // A row's hover bar reaches over its neighbours.
    // qmllint disable type
    z: loader.item && loader.item.showsActions ? 1 : 0
    // qmllint enable type

    function openMenu() {
        // qmllint disable type
        if (loader.item && loader.item.openMenu) loader.item.openMenu()
        // qmllint enable type
    }

    Loader {
        id: dayLine
        active: entry.opensDay
        visible: active
        anchors.left: parent.left
        anchors.right: parent.right
        sourceComponent: DaySeparator {
            objectName: "daySeparator_" + entry.messageId
            label: MessageText.dayLabel(entry.timestamp, MessageText.today)
        }
    }
    Loader {
        id: loader
        anchors.left: parent.left
        anchors.right: parent.right
        y: entry.opensDay ? dayLine.implicitHeight : 0
        sourceComponent: entry.contentType === ContentType.NewMessagesMarker ? markerRow
            : entry.contentType === ContentType.FetchMoreMessagesButton ? fetchMoreRow
            : entry.contentType === ContentType.ChatIdentifier ? identifierRow
            : entry.contentType === ContentType.Gap ? gapRow
            : messageRow
    }

    Component {
        id: markerRow
        NewMessagesMarker {}
    }
    Component {
        id: fetchMoreRow
        LoadMoreRow {
            loading: entry.view.loading
            historyEnded: entry.view.historyEnded
            tabStop: entry.view.shown
            onLoadRequested: entry.view.loadOlder()
        }
    }
    Component {
        id: identifierRow
        ChatIdentifierRow {
            chatName: entry.senderDisplayName
        }
    }
    Component {
        id: gapRow
        GapRow {
            tabStop: entry.view.shown
            onFillRequested: entry.view.messagesModule.fillGaps(entry.messageId)
        }
    }
    Component {
        id: messageRow
        MessageBubble {
            row: entry
            view: entry.view
        }
    }
}
