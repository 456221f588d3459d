// A message of the list: the sender's picture and a header with the name and time
// (unless it joins the message above it, of the same person a little earlier), the quote
// it answers, its text with links, link previews, image or sticker, the inline edit, its
// delivery mark, reactions, and its menu. Own messages carry a tint. Hovering shows a
// small bar of actions (react, reply, more), and so does the keyboard's current row.
// Other people's texts are plain text or the escaped HTML the model renders; links open
// only for http and https.
// A chat opening makes a page of rows at once, so a row makes only what most messages
// show (the text, the picture and header of a run, the delivery mark of an own message);
// each rarer part (the quote, a deleted mark, an image, link previews, the edited line,
// reactions, the pinned mark) is made by a Loader only while the row has it.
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
    readonly property bool own: bubble.row.amISender
    readonly property bool hovered: pointer.hovered
    // The keyboard's current row while the list has the keyboard.
    readonly property bool keyboardCurrent: bubble.view.showCurrentRow && bubble.view.listHasFocus
        && bubble.view.currentRow === bubble.row.index
    readonly property bool showsActions: !bubble.row.editMode
        && (bubble.hovered || bubble.keyboardCurrent || bubble.view.pickerMessageId === bubble.row.messageId)
    readonly property int topGap: bubble.row.grouped ? 1 : 6
    readonly property int avatarSize: 36
    readonly property int textLeft: Theme.padding + avatarSize + Theme.spacing
    // Room at the right for the delivery mark.
    readonly property int markRoom: 28
    // An own message that never left offers to send it again.
    readonly property bool showsResend: bubble.row.amISender && bubble.row.outgoingStatus === "expired" && !bubble.row.deleted

    implicitHeight: Math.max(content.implicitHeight, bubble.row.grouped ? 0 : avatarSize) + topGap + 3
    color: bubble.own ? Theme.ownMessageTint : "transparent"
    Accessible.role: Accessible.ListItem
    Accessible.name: bubble.row.senderDisplayName + ": " + bubble.row.unparsedText

    // From the keyboard the menu opens at the row's text, left.
    function openMenu() {
        messageMenu.popup(bubble.textLeft, bubble.topGap)
    }

    HoverHandler {
        id: pointer
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: {
            bubble.view.makeCurrent(bubble.row.index)
            messageMenu.popup()
        }
    }
    // Hovered, or marked (a followed quote, the keyboard's current row): more tint over
    // the own one.
    // Drawn only while it tints: a row's parts that show nothing are hidden, so that
    // hiding or showing a kept list (a chat switch) walks fewer items.
    Rectangle {
        anchors.fill: parent
        visible: bubble.highlighted || bubble.hovered
        color: bubble.highlighted ? Theme.markedTint : Theme.hoverTint
    }

    // The picture opens a run of messages; a joined message has none.
    Loader {
        active: !bubble.row.grouped
        visible: active
        x: Theme.padding
        y: bubble.topGap + 2
        width: bubble.avatarSize
        height: bubble.avatarSize
        sourceComponent: MessageAvatar {
            objectName: "messageAvatar_" + bubble.row.messageId
            name: bubble.row.senderDisplayName
            source: bubble.row.senderIcon
            colorId: bubble.view.colorIdOf(bubble.row.senderId)
        }
    }
    // A joined message shows its time where the picture would be, while hovered.
    Loader {
        active: bubble.row.grouped && bubble.hovered
        visible: active
        x: Theme.padding - 4
        y: bubble.topGap + 2
        sourceComponent: VLabel {
            width: bubble.avatarSize + 8
            horizontalAlignment: Text.AlignHCenter
            text: Qt.formatDateTime(new Date(bubble.row.timestamp), "hh:mm")
            color: Theme.mutedText
            font.pixelSize: Theme.smallSize - 2
            wrapMode: Text.NoWrap
        }
    }

    Column {
        id: content
        x: bubble.textLeft
        y: bubble.topGap
        width: parent.width - bubble.textLeft - bubble.markRoom
        spacing: 2

        // The name, time and pinned mark open a run of messages, as the picture does.
        Loader {
            active: !bubble.row.grouped
            visible: active
            sourceComponent: MessageHeader {
                row: bubble.row
                availableWidth: content.width
            }
        }

        // The quoted message; a deleted message shows no quote either.
        Loader {
            active: bubble.row.responseToMessageWithId !== "" && !bubble.row.deleted
            visible: active
            sourceComponent: QuotedMessage {
                row: bubble.row
                view: bubble.view
                maximumWidth: content.width
            }
        }

        Loader {
            active: bubble.row.deleted
            visible: active
            sourceComponent: VLabel {
                objectName: "deletedMark_" + bubble.row.messageId
                text: bubble.view.deletedText(bubble.row.deletedBy, bubble.row.deletedByContactDisplayName)
                color: Theme.mutedText
                font.italic: true
            }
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
        Loader {
            active: !bubble.row.deleted && !bubble.row.editMode && bubble.row.messageText === "" && bubble.row.unparsedText !== ""
            visible: active
            width: content.width
            sourceComponent: VLabel {
                text: bubble.row.unparsedText
            }
        }
        // The link previews sent with the message; a card opens its link.
        Loader {
            readonly property var previews: bubble.row.model.linkPreviewModel
            // qmllint disable type
            active: !bubble.row.deleted && !!previews && previews.count > 0
            // qmllint enable type
            visible: active
            width: content.width
            sourceComponent: Flow {
                objectName: "messageLinkPreviews_" + bubble.row.messageId
                spacing: 4
                Repeater {
                    model: bubble.row.model.linkPreviewModel
                    delegate: LinkPreviewCard {
                        onOpenRequested: bubble.view.openLink(url)
                    }
                }
            }
        }
        Loader {
            active: !bubble.row.deleted && (bubble.row.messageImage !== "" || bubble.row.sticker !== "")
            visible: active
            sourceComponent: Image {
                source: bubble.row.contentType === ContentType.Sticker ? bubble.row.sticker : bubble.row.messageImage
                width: Math.min(content.width, 240)
                height: 160
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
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

        // Edited, and what to do about a message that never left; the line is made only
        // when it has something to say.
        Loader {
            active: (bubble.row.isEdited && !bubble.row.deleted) || bubble.showsResend || bubble.row.resendError !== ""
            visible: active
            sourceComponent: MessageStatusLine {
                row: bubble.row
                view: bubble.view
                showsResend: bubble.showsResend
            }
        }

        // Reaction chips: a click adds or takes back the user's own.
        Loader {
            active: bubble.row.reactions.count > 0
            visible: active
            width: content.width
            sourceComponent: ReactionChips {
                row: bubble.row
                view: bubble.view
            }
        }
    }

    // The delivery mark of an own message.
    Loader {
        active: bubble.row.amISender && !bubble.row.deleted
        visible: active
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 4
        sourceComponent: DeliveryMark {
            objectName: "deliveryMark_" + bubble.row.messageId
            status: bubble.row.outgoingStatus
        }
    }
    // The action bar is made only while it shows.
    Loader {
        id: actionBar
        active: bubble.showsActions
        visible: active
        anchors.right: parent.right
        anchors.rightMargin: Theme.padding
        y: bubble.row.grouped ? -8 : 2
        z: 2
        sourceComponent: MessageActionBar {
            id: bar
            row: bubble.row
            onReactRequested: bubble.view.pickReaction(bubble.row.messageId, bar)
            onReplyRequested: bubble.view.replyRequested(bubble.row.messageId, bubble.row.senderDisplayName, bubble.row.unparsedText)
            onMoreRequested: messageMenu.popup(actionBar.x + actionBar.width - 4, actionBar.y + actionBar.height)
        }
    }

    // The row's menu is made at its first right click: ten menu items in every row would
    // make a page of rows several times slower to build.
    Loader {
        id: messageMenu
        active: false
        // The menu is a popup of the bubble's own: the loader draws nothing.
        visible: false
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
