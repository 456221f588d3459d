// A message of the list: who wrote it and when (unless it joins the row below), the
// quote it answers, its text with links, link previews, image or sticker, the inline
// edit, its delivery mark, reactions, and its menu. Other people's texts are plain
// text or the escaped HTML the model renders; links open only for http and https.
import QtQuick
import Veltrix.Chat
import "../controls"

Rectangle {
    id: bubble
    // The row (MessageDelegate) whose message this shows, and the message list (MessagesView).
    required property var row
    required property var view

    objectName: "messageBubble_" + bubble.row.messageId
    readonly property bool highlighted: bubble.view.followedQuoteId !== ""
        ? bubble.row.messageId === bubble.view.followedQuoteId
        : bubble.view.showCurrentRow && bubble.view.currentRow === bubble.row.index
    implicitHeight: content.implicitHeight + 8
    color: highlighted ? Qt.rgba(0.26, 0.38, 0.87, 0.14) : "transparent"
    radius: Theme.radius
    Accessible.role: Accessible.ListItem
    Accessible.name: bubble.row.senderDisplayName + ": " + bubble.row.unparsedText

    // From the keyboard the menu opens at the row's top left.
    function openMenu() {
        messageMenu.popup(Theme.padding, 0)
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: {
            bubble.view.makeCurrent(bubble.row.index)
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
            visible: !bubble.row.grouped
            VLabel {
                text: bubble.row.senderDisplayName
                font.bold: true
                wrapMode: Text.NoWrap
            }
            VLabel {
                text: Qt.formatDateTime(new Date(bubble.row.timestamp), "hh:mm")
                color: Theme.mutedText
                font.pixelSize: Theme.smallSize
                wrapMode: Text.NoWrap
            }
            VLabel {
                visible: bubble.row.pinned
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
            visible: bubble.row.responseToMessageWithId !== "" && !bubble.row.deleted
            width: Math.min(quote.implicitWidth + Theme.spacing, content.width)
            height: visible ? quote.implicitHeight + 4 : 0
            color: Theme.background
            radius: 4
            VLabel {
                id: quote
                objectName: "quote_" + bubble.row.messageId
                x: Theme.spacing / 2
                y: 2
                width: parent.width - Theme.spacing
                text: bubble.row.quotedMessageDeleted ? qsTr("Deleted message")
                    : bubble.row.quotedMessageAuthorDisplayName + ": " + bubble.row.quotedMessageText
                color: Theme.mutedText
                elide: Text.ElideRight
                maximumLineCount: 2
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    bubble.view.followedQuoteId = bubble.row.responseToMessageWithId
                    bubble.view.messagesModule.jumpToMessage(bubble.row.responseToMessageWithId)
                }
            }
        }

        VLabel {
            objectName: "deletedMark_" + bubble.row.messageId
            visible: bubble.row.deleted
            text: bubble.view.deletedText(bubble.row.deletedBy, bubble.row.deletedByContactDisplayName)
            color: Theme.mutedText
            font.italic: true
        }

        // The text as the model renders it, escaped HTML, its web addresses made links.
        Text {
            objectName: "messageText_" + bubble.row.messageId
            visible: !bubble.row.deleted && !bubble.row.editMode && bubble.row.messageText !== ""
            width: content.width
            text: MessageText.linkAddresses(MessageText.withoutClosingParagraph(bubble.row.messageText))
            textFormat: Text.StyledText
            wrapMode: Text.Wrap
            color: Theme.text
            font.pixelSize: Theme.bodySize
            linkColor: Theme.accent
            onLinkActivated: link => bubble.view.openLink(MessageText.linkAddress(link))
        }
        // A bridged or system text without rendering stays plain.
        VLabel {
            visible: !bubble.row.deleted && !bubble.row.editMode && bubble.row.messageText === "" && bubble.row.unparsedText !== ""
            width: content.width
            text: bubble.row.unparsedText
        }
        // The link previews sent with the message; a card opens its link.
        Flow {
            objectName: "messageLinkPreviews_" + bubble.row.messageId
            width: content.width
            spacing: 4
            visible: !bubble.row.deleted && sentPreviews.count > 0
            Repeater {
                id: sentPreviews
                model: bubble.row.model.linkPreviewModel
                delegate: LinkPreviewCard {
                    onOpenRequested: bubble.view.openLink(url)
                }
            }
        }
        Image {
            visible: !bubble.row.deleted && (bubble.row.messageImage !== "" || bubble.row.sticker !== "")
            source: bubble.row.contentType === ContentType.Sticker ? bubble.row.sticker : bubble.row.messageImage
            width: Math.min(content.width, 240)
            height: visible ? 160 : 0
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }

        // Inline edit: Enter saves, Escape leaves it. The field is made only
        // while the row is edited: a text field in every row would make a
        // page of rows several times slower to build.
        Loader {
            active: bubble.row.editMode
            visible: active
            width: content.width
            // Each edit is made anew from the message's text, so an
            // abandoned edit never comes back.
            sourceComponent: VTextField {
                id: editField
                objectName: "editField_" + bubble.row.messageId
                Component.onCompleted: forceActiveFocus()
                text: bubble.row.unparsedText
                Keys.onReturnPressed: bubble.view.saveEdit(bubble.row.messageId, bubble.row.unparsedText, editField.text)
                Keys.onEnterPressed: bubble.view.saveEdit(bubble.row.messageId, bubble.row.unparsedText, editField.text)
                Keys.onEscapePressed: bubble.view.leaveEdit(bubble.row.messageId)
            }
        }

        Row {
            spacing: Theme.spacing / 2
            VLabel {
                objectName: "editedMark_" + bubble.row.messageId
                visible: bubble.row.isEdited && !bubble.row.deleted
                text: qsTr("(edited)")
                color: Theme.mutedText
                font.pixelSize: Theme.smallSize
            }
            VLabel {
                objectName: "deliveryMark_" + bubble.row.messageId
                visible: bubble.row.amISender && !bubble.row.deleted && text !== ""
                text: bubble.view.deliveryMark(bubble.row.outgoingStatus)
                color: bubble.row.outgoingStatus === "expired" ? Theme.danger : Theme.mutedText
                font.pixelSize: Theme.smallSize
            }
            // Made only for a message that was not sent, as the menu below.
            Loader {
                active: bubble.row.amISender && bubble.row.outgoingStatus === "expired"
                visible: active
                sourceComponent: VButton {
                    objectName: "resendButton_" + bubble.row.messageId
                    text: qsTr("Resend")
                    onClicked: bubble.view.messagesModule.resendMessage(bubble.row.messageId)
                }
            }
            VLabel {
                objectName: "resendError_" + bubble.row.messageId
                visible: bubble.row.resendError !== ""
                text: bubble.row.resendError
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
                model: bubble.row.reactions
                delegate: VButton {
                    required property string emoji
                    required property bool didIReactWithThisEmoji
                    required property int numberOfReactions
                    objectName: "reaction_" + bubble.row.messageId + "_" + emoji
                    text: emoji + " " + numberOfReactions
                    // Wide enough for the emoji and the count, beside the button's own padding.
                    implicitWidth: implicitContentWidth + leftPadding + rightPadding + Theme.spacing / 2
                    implicitHeight: 28
                    primary: didIReactWithThisEmoji
                    Accessible.name: qsTr("%1 reactions with %2").arg(numberOfReactions).arg(emoji)
                    onClicked: bubble.view.toggleReaction(bubble.row.messageId, emoji)
                }
            }
        }
    }

    // The row's menu is made at its first right click: ten menu items in every row would
    // make a page of rows several times slower to build.
    Loader {
        id: messageMenu
        active: false
        // Opens the menu at (x, y) of the row's bubble, or at the pointer.
        function popup(x, y) {
            bubble.view.keyboardBeforeMenu = bubble.Window.activeFocusItem
            active = true
            // qmllint disable type
            if (x === undefined) item.popup()
            else item.popup(x, y)
            // qmllint enable type
        }
        sourceComponent: MessageMenu {
            parent: bubble
            row: bubble.row
            view: bubble.view
        }
    }
}
