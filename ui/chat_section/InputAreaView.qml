// The composer of the open chat: the reply banner, the link preview cards of the typed
// text with the question whether to show them, the payment requests and images to send,
// and the text field. Enter sends, Shift+Enter breaks the line, Escape cancels a reply
// or an edit, Up in an empty field asks to edit the last own message. While a send is
// in progress the send button is replaced by a busy mark; Enter still sends what the
// field holds and empties it, and the input area sends such texts in their order.
// Other people's texts are plain text. Tab and Shift+Tab leave the field.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Veltrix.Chat
import "../controls"

FocusScope {
    id: root
    objectName: "inputAreaView"

    // The input area's view (QML: chatSectionChatContentInputArea).
    required property var inputArea
    // The chat takes no posts from the user (a locked channel): nothing can be written.
    property bool readOnly: false
    // The open chat, where a picked sticker goes.
    property string chatId: ""
    // The stickers view and the GIF module's view, when the program has them; the send
    // form, the networks and the main module's view, which buy a sticker pack.
    property StickersView stickers: null
    property GifsView gifs: null
    property WalletSendNewView sendForm: null
    property WalletNetworksView networks: null
    property MainModuleView mainModule: null

    // Asks the messages view to edit the user's last message (Up in an empty field).
    signal editLastMessageRequested()
    // The reply or the edit was given up (Escape).
    signal cancelled()
    // The edited text is to replace the message's text.
    signal editAccepted(string text)

    readonly property var preserved: inputArea ? inputArea.preservedProperties : null
    readonly property var paymentRequests: inputArea ? inputArea.paymentRequestModel : null
    readonly property bool busy: !!inputArea && inputArea.sendingInProgress
    // The reply (the message replied to, as the messages view shows it), the edit of one
    // of the user's messages and the images to send: the chat's draft, kept in C++.
    readonly property var draft: inputArea ? inputArea.composerDraft : null
    readonly property string replyMessageId: draft ? draft.replyMessageId : ""
    readonly property string replyAuthor: draft ? draft.replyAuthor : ""
    readonly property string replyText: draft ? draft.replyText : ""
    readonly property bool editing: !!draft && draft.editing
    readonly property var attachments: draft ? draft.attachments : []
    property int paymentCount: 0
    // A text longer than a peer accepts is never sent: the counter says so.
    readonly property int maxTextLength: inputArea ? inputArea.maxTextLength : 0
    readonly property bool tooLong: maxTextLength > 0 && field.input.length > maxTextLength
    readonly property string sendError: inputArea ? inputArea.sendError : ""
    readonly property bool canSend: !readOnly && !tooLong
                                    && (field.text.trim() !== "" || paymentCount > 0 || attachments.length > 0)

    // Starts a reply to the message; the banner shows it until sent or cancelled.
    function replyTo(messageId, author, text) {
        if (!draft) return
        draft.replyTo(messageId, author, text)
        field.input.forceActiveFocus()
    }
    // Gives the keyboard to the text field.
    function focusInput() {
        field.input.forceActiveFocus()
    }
    // Starts editing the text of one of the user's messages.
    function startEdit(text) {
        if (!draft) return
        draft.startEdit()
        field.text = text
        field.input.cursorPosition = field.input.length
        field.input.forceActiveFocus()
    }
    function cancel() {
        const wasEditing = editing
        if (draft) draft.cancel()
        if (wasEditing) field.input.clear()
        cancelled()
    }
    // Adds images to send (file URLs or image data URLs).
    function attachImages(urls) {
        if (!draft) return
        const list = []
        for (let i = 0; i < urls.length; ++i) list.push(urls[i].toString())
        draft.attach(list)
    }
    function removeAttachment(index) {
        if (draft) draft.removeAttachment(index)
    }
    function send() {
        if (!inputArea || !canSend) return
        const text = field.text
        if (editing) {
            draft.cancel()
            editAccepted(text)
        } else if (attachments.length > 0) {
            inputArea.sendImages(draft.attachmentsJson(), text, replyMessageId)
        } else if (!inputArea.sendMessage(text, replyMessageId, 1)) {
            return
        }
        field.input.clear()
        draft.clear()
        inputArea.removeAllPaymentRequestPreviewData()
    }
    // The kept state of the chat comes back when its composer is shown again.
    function restore() {
        field.text = inputArea ? inputArea.getPlainText().replace(/\u2028/g, "\n") : ""
        paymentCount = paymentRequests ? paymentRequests.rowCount() : 0
    }
    onInputAreaChanged: restore()
    Component.onCompleted: restore()

    // Each change of the text is kept with the chat.
    function keepText(text) {
        if (!preserved) return
        // The kept text is rich text: the typed text goes in escaped, and comes back
        // through the input area's plain-text reading of it.
        preserved.setText(MessageText.composerRichText(text))
        if (text === "") {
            textSettled.stop()
            if (!editing) inputArea.setText("")
        } else if (!editing) {
            textSettled.restart()
        }
    }

    Connections {
        target: root.paymentRequests
        function onRowsInserted() { root.paymentCount = root.paymentRequests.rowCount() }
        function onRowsRemoved() { root.paymentCount = root.paymentRequests.rowCount() }
        function onModelReset() { root.paymentCount = root.paymentRequests.rowCount() }
    }

    // The URLs of the text are looked up once typing pauses.
    Timer {
        id: textSettled
        interval: 250
        onTriggered: if (root.inputArea) root.inputArea.setText(field.text)
    }

    implicitHeight: column.implicitHeight + 2 * Theme.spacing

    Rectangle {
        anchors.fill: parent
        color: Theme.surface
        border.color: Theme.border
    }

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacing
        spacing: Theme.spacing / 2

        ReplyBanner {
            width: parent.width
            replying: root.replyMessageId !== ""
            editing: root.editing
            author: root.replyAuthor
            text: root.replyText
            onCancelRequested: root.cancel()
        }
        LinkPreviewQuestion {
            width: parent.width
            inputArea: root.inputArea
        }
        LinkPreviewStrip {
            width: parent.width
            inputArea: root.inputArea
        }
        AttachmentStrip {
            width: parent.width
            inputArea: root.inputArea
            paymentCount: root.paymentCount
            attachments: root.attachments
            onRemoveRequested: (index) => root.removeAttachment(index)
        }

        // --- why the text cannot go: too long, or refused ---
        VLabel {
            objectName: "composerLengthCounter"
            visible: root.tooLong
            width: parent.width
            text: qsTr("%1 / %2 characters: too long to send").arg(field.input.length).arg(root.maxTextLength)
            color: Theme.danger
            font.pixelSize: Theme.smallSize
        }
        VLabel {
            objectName: "sendErrorText"
            visible: root.sendError !== "" && !root.busy
            width: parent.width
            text: qsTr("Not sent: %1").arg(root.sendError)
            color: Theme.danger
            font.pixelSize: Theme.smallSize
        }

        // --- the text and its buttons ---
        Row {
            width: parent.width
            spacing: Theme.spacing / 2

            ComposerButtons {
                id: buttons
                anchors.bottom: parent.bottom
                popupParent: root
                composerWidth: root.width
                sendWidth: sendArea.width
                editing: root.editing
                readOnly: root.readOnly
                busy: root.busy
                chatId: root.chatId
                stickers: root.stickers
                gifs: root.gifs
                sendForm: root.sendForm
                networks: root.networks
                mainModule: root.mainModule
                onImagesPicked: (urls) => root.attachImages(urls)
                onEmojiPicked: (emoji) => field.insertEmoji(emoji)
                onEmojiPickerClosed: field.input.forceActiveFocus()
                onGifPicked: (url) => { if (root.inputArea) root.inputArea.sendMessage(url, root.replyMessageId, 1) }
            }
            ComposerField {
                id: field
                // Half a spacing between each two shown items of the row.
                width: parent.width - buttons.width - sendArea.width - Theme.spacing
                readOnly: root.readOnly
                replying: root.replyMessageId !== ""
                editing: root.editing
                onTextChanged: root.keepText(field.text)
                onSendRequested: root.send()
                onCancelRequested: root.cancel()
                onEditLastMessageRequested: root.editLastMessageRequested()
            }

            Item {
                id: sendArea
                anchors.bottom: parent.bottom
                width: 88
                height: 40

                VButton {
                    id: sendButton
                    objectName: "sendButton"
                    anchors.fill: parent
                    visible: !root.busy
                    enabled: root.canSend
                    primary: true
                    text: root.editing ? qsTr("Save") : qsTr("Send")
                    onClicked: root.send()
                }
                BusyIndicator {
                    objectName: "sendingIndicator"
                    anchors.centerIn: parent
                    width: 32
                    height: 32
                    visible: root.busy
                    running: root.busy
                    Accessible.name: qsTr("Sending")
                }
            }
        }
    }
}
