// The message a message answers, above its text: its author and text, or that it was
// deleted. The box fits the quote, at most the given width, and all of it takes the
// click, which goes to the quoted message, paging back when needed. The quote is
// another person's text: plain text.
import QtQuick
import Veltrix.Chat
import "../controls"

Rectangle {
    id: box
    // The row (MessageDelegate) of the answering message, and the message list (MessagesView).
    required property var row
    required property var view
    required property real maximumWidth

    width: Math.min(quote.implicitWidth + Theme.spacing, box.maximumWidth)
    height: quote.implicitHeight + 4
    color: Theme.background
    radius: 4
    Rectangle {
        width: 3
        height: parent.height
        radius: 1.5
        color: Theme.accent
    }
    VLabel {
        id: quote
        objectName: "quote_" + box.row.messageId
        x: Theme.spacing / 2
        y: 2
        width: parent.width - Theme.spacing
        text: box.row.model.quotedMessageDeleted ? qsTr("Deleted message")
            : ShownText.line(box.row.model.quotedMessageAuthorDisplayName) + ": " + ShownText.lines(box.row.model.quotedMessageText)
        color: Theme.mutedText
        elide: Text.ElideRight
        maximumLineCount: 2
    }
    MouseArea {
        anchors.fill: parent
        onClicked: {
            box.view.followedQuoteId = box.row.responseToMessageWithId
            box.view.messagesModule.jumpToMessage(box.row.responseToMessageWithId)
        }
    }
}
