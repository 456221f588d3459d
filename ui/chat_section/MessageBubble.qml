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
    // A bridged or system text without rendering stays plain.
    readonly property bool showsPlainText: !bubble.row.editMode && bubble.row.messageText === "" && bubble.row.unparsedText !== ""
    // The line under the message has something to say: edited, or not sent.
    readonly property bool showsStatus: (bubble.row.isEdited && !bubble.row.deleted) || bubble.showsResend || bubble.row.resendError !== ""

    implicitHeight: Math.max(content.implicitHeight, bubble.row.grouped ? 0 : avatarSize) + topGap + 3
    // Hovered, or marked (a followed quote, the keyboard's current row): more tint over
    // the own one, painted as one colour rather than by an item over the row.
    readonly property color ownColor: bubble.own ? Theme.ownMessageTint : "transparent"
    color: bubble.highlighted ? Theme.over(bubble.ownColor, Theme.markedTint)
        : bubble.hovered ? Theme.over(bubble.ownColor, Theme.hoverTint)
        : bubble.ownColor
    Accessible.role: Accessible.ListItem
    Accessible.name: ShownText.line(bubble.row.senderDisplayName) + ": " + ShownText.lines(bubble.row.unparsedText)

    // From the keyboard the menu opens at the row's text, left.
    function openMenu() {
        bubble.popupMenu(bubble.textLeft, bubble.topGap)
    }

    HoverHandler {
        id: pointer
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: {
            bubble.view.makeCurrent(bubble.row.index)
            bubble.popupMenu()
        }
    }

    // The picture opens a run of messages; a joined message has none, and shows its time
    // there instead while hovered.
    Loader {
        active: !bubble.row.grouped || bubble.hovered
        visible: active
        x: bubble.row.grouped ? Theme.padding - 4 : Theme.padding
        y: bubble.topGap + 2
        sourceComponent: bubble.row.grouped ? joinedTime : picture
    }
    Component {
        id: picture
        MessageAvatar {
            objectName: "messageAvatar_" + bubble.row.messageId
            width: bubble.avatarSize
            height: bubble.avatarSize
            name: bubble.row.senderDisplayName
            source: bubble.row.senderIcon
            colorId: bubble.view.colorIdOf(bubble.row.senderId)
        }
    }
    Component {
        id: joinedTime
        VLabel {
            width: bubble.avatarSize + 8
            horizontalAlignment: Text.AlignHCenter
            text: Qt.formatDateTime(new Date(bubble.row.timestamp), "hh:mm")
            color: Theme.mutedText
            font.pixelSize: Theme.smallSize - 2
            wrapMode: Text.NoWrap
        }
    }

    // A plain text message makes the header, its text and nothing else: the rarer parts
    // above the text (the quote, a deleted mark) and below it (link previews, an image,
    // the edit, the status line, reactions) are made in two groups, each only while the
    // row has one of them.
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

        // A deleted message shows that it was, and no quote.
        Loader {
            active: bubble.row.deleted || bubble.row.responseToMessageWithId !== ""
            visible: active
            sourceComponent: bubble.row.deleted ? deletedMark : quote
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

        Loader {
            id: below
            readonly property var previews: bubble.row.model.linkPreviewModel
            // qmllint disable type
            readonly property bool hasPreviews: !bubble.row.deleted && !!previews && previews.count > 0
            // qmllint enable type
            active: hasPreviews || bubble.row.editMode || bubble.showsStatus || bubble.row.reactions.count > 0
                || (!bubble.row.deleted && (bubble.showsPlainText || bubble.row.messageImage !== "" || bubble.row.sticker !== ""))
            visible: active
            width: content.width
            sourceComponent: belowText
        }
    }

    Component {
        id: quote
        QuotedMessage {
            row: bubble.row
            view: bubble.view
            maximumWidth: content.width
        }
    }
    Component {
        id: deletedMark
        VLabel {
            objectName: "deletedMark_" + bubble.row.messageId
            text: bubble.view.deletedText(bubble.row.model.deletedBy, ShownText.line(bubble.row.model.deletedByContactDisplayName))
            color: Theme.mutedText
            font.italic: true
        }
    }
    Component {
        id: belowText
        Column {
            spacing: 2
            Loader {
                active: !bubble.row.deleted && bubble.showsPlainText
                visible: active
                width: content.width
                sourceComponent: VLabel {
                    text: ShownText.lines(bubble.row.unparsedText)
                }
            }
            // The link previews sent with the message; a card opens its link.
            Loader {
                active: below.hasPreviews
                visible: active
                width: content.width
                sourceComponent: Flow {
                    objectName: "messageLinkPreviews_" + bubble.row.messageId
                    spacing: 4
                    Repeater {
                        model: bubble.row.model.linkPreviewModel
                        delegate: LinkPreviewCard {
                            // A list kept out of sight takes no Tab.
                            activeFocusOnTab: bubble.view.shown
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
                    // A list kept out of sight takes no Tab.
                    activeFocusOnTab: bubble.view.shown
                    text: bubble.row.unparsedText
                    Keys.onReturnPressed: bubble.view.saveEdit(bubble.row.messageId, bubble.row.unparsedText, editField.text)
                    Keys.onEnterPressed: bubble.view.saveEdit(bubble.row.messageId, bubble.row.unparsedText, editField.text)
                    Keys.onEscapePressed: bubble.view.leaveEdit(bubble.row.messageId)
                }
            }

            // Edited, and what to do about a message that never left.
            Loader {
                active: bubble.showsStatus
                visible: active
                sourceComponent: MessageStatusLine {
                    row: bubble.row
                    view: bubble.view
                    showsResend: bubble.showsResend
                }
            }

            // Reaction chips: a click adds or takes back the user's own. A deleted
            // message keeps none, as it keeps no text.
            Loader {
                active: bubble.row.reactions.count > 0 && !bubble.row.deleted
                visible: active
                width: content.width
                sourceComponent: ReactionChips {
                    row: bubble.row
                    view: bubble.view
                }
            }
        }
    }

    // The delivery mark of an own message, made only while it has a state to show: a
    // message from the history of another device or a backup may carry none, and a mark
    // without one draws nothing.
    Loader {
        active: bubble.row.amISender && !bubble.row.deleted && bubble.row.outgoingStatus !== ""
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
            onMoreRequested: bubble.popupMenu(actionBar.x + actionBar.width - 4, actionBar.y + actionBar.height)
        }
    }

    // The row's menu is made at its first right click: ten menu items in every row would
    // make a page of rows several times slower to build. It is a popup of the bubble's
    // own, so it needs no item (a Loader) in the row until then.
    property MessageMenu menu: null
    // Opens the menu at (x, y) of the row's bubble, or at the pointer.
    function popupMenu(x, y) {
        bubble.view.keyboardBeforeMenu = bubble.Window.activeFocusItem
        if (!bubble.menu) bubble.menu = menuMaker.createObject(bubble)
        if (x === undefined) bubble.menu.popup()
        else bubble.menu.popup(x, y)
    }
    Component {
        id: menuMaker
        MessageMenu {
            parent: bubble
            row: bubble.row
            view: bubble.view
        }
    }
}
