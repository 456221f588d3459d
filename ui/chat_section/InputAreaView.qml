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
import QtQuick.Dialogs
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
    property var stickers: null
    property var gifs: null
    property var sendForm: null
    property var networks: null
    property var mainModule: null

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
    readonly property bool tooLong: maxTextLength > 0 && composer.length > maxTextLength
    readonly property string sendError: inputArea ? inputArea.sendError : ""
    readonly property bool canSend: !readOnly && !tooLong
                                    && (composer.text.trim() !== "" || paymentCount > 0 || attachments.length > 0)

    // Starts a reply to the message; the banner shows it until sent or cancelled.
    function replyTo(messageId, author, text) {
        if (!draft) return
        draft.replyTo(messageId, author, text)
        composer.forceActiveFocus()
    }
    // Gives the keyboard to the text field.
    function focusInput() {
        composer.forceActiveFocus()
    }
    // Starts editing the text of one of the user's messages.
    function startEdit(text) {
        if (!draft) return
        draft.startEdit()
        composer.text = text
        composer.cursorPosition = composer.length
        composer.forceActiveFocus()
    }
    function cancel() {
        const wasEditing = editing
        if (draft) draft.cancel()
        if (wasEditing) composer.clear()
        cancelled()
    }
    // Adds images to send (file URLs or image data URLs).
    function attachImages(urls) {
        if (!draft) return
        const list = []
        for (let i = 0; i < urls.length; ++i) list.push(urls[i].toString())
        draft.attach(list)
    }
    // Puts the picked emoji where the caret is (over the selection, if any).
    function insertEmoji(emoji) {
        if (composer.readOnly) return
        if (composer.selectedText !== "") composer.remove(composer.selectionStart, composer.selectionEnd)
        const at = composer.cursorPosition
        composer.insert(at, emoji)
        composer.cursorPosition = at + emoji.length
    }
    function removeAttachment(index) {
        if (draft) draft.removeAttachment(index)
    }
    function send() {
        if (!inputArea || !canSend) return
        const text = composer.text
        if (editing) {
            draft.cancel()
            editAccepted(text)
        } else if (attachments.length > 0) {
            inputArea.sendImages(draft.attachmentsJson(), text, replyMessageId)
        } else if (!inputArea.sendMessage(text, replyMessageId, 1)) {
            return
        }
        composer.clear()
        draft.clear()
        inputArea.removeAllPaymentRequestPreviewData()
    }
    // The kept state of the chat comes back when its composer is shown again.
    function restore() {
        composer.text = inputArea ? inputArea.getPlainText().replace(/\u2028/g, "\n") : ""
        paymentCount = paymentRequests ? paymentRequests.rowCount() : 0
    }
    onInputAreaChanged: restore()
    Component.onCompleted: restore()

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
        onTriggered: if (root.inputArea) root.inputArea.setText(composer.text)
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
            text: qsTr("%1 / %2 characters: too long to send").arg(composer.length).arg(root.maxTextLength)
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

            VButton {
                id: attachButton
                objectName: "attachButton"
                anchors.bottom: parent.bottom
                implicitWidth: 40
                text: "+"
                enabled: !root.editing && !root.readOnly
                Accessible.name: qsTr("Add images")
                onClicked: imageDialog.open()
            }
            VButton {
                id: gifButton
                objectName: "gifButton"
                anchors.bottom: parent.bottom
                implicitWidth: 48
                // In a narrow window the text field keeps its room first, then the emoji
                // and the stickers.
                visible: root.width - attachButton.width - emojiButton.width - sendArea.width - implicitWidth
                         - (stickerButton.visible ? stickerButton.implicitWidth + 2.5 * Theme.spacing
                                                  : 2 * Theme.spacing) >= 180
                width: visible ? implicitWidth : 0
                text: qsTr("GIF")
                enabled: !root.editing && !root.readOnly && !root.busy
                Accessible.name: qsTr("Send a GIF")
                onClicked: root.gifPicker().open()
            }

            VButton {
                id: emojiButton
                objectName: "emojiButton"
                anchors.bottom: parent.bottom
                implicitWidth: 40
                // In a narrow window the text field keeps its room first.
                visible: root.width - attachButton.width - sendArea.width - implicitWidth - 1.5 * Theme.spacing >= 180
                width: visible ? implicitWidth : 0
                text: "\u263A"
                enabled: !root.readOnly
                Accessible.name: qsTr("Emoji")
                onClicked: root.emojiPicker().open()
            }
            VButton {
                id: stickerButton
                objectName: "stickerButton"
                anchors.bottom: parent.bottom
                implicitWidth: 40
                // In a narrow window the text field keeps its room first.
                visible: !!root.stickers
                         && root.width - attachButton.width - emojiButton.width - sendArea.width - implicitWidth
                            - 2 * Theme.spacing >= 180
                width: visible ? implicitWidth : 0
                contentItem: StickerIcon { enabled: stickerButton.enabled }
                enabled: !root.editing && !root.readOnly && root.chatId !== ""
                Accessible.name: qsTr("Stickers")
                onClicked: stickerPicker.open()

                StickersPicker {
                    id: stickerPicker
                    y: -height - Theme.spacing / 2
                    stickers: root.stickers
                    chatId: root.chatId
                    buying: !!root.stickerBuyMade && root.stickerBuyMade.visible
                    onBuyRequested: (packId, name, price) => root.stickerBuy().openFor(packId, name, price)
                }
            }

            ScrollView {
                // Half a spacing between each two shown items of the row.
                width: parent.width - attachButton.width - gifButton.width - emojiButton.width - stickerButton.width
                       - sendArea.width - (2 + (gifButton.visible ? 1 : 0) + (emojiButton.visible ? 1 : 0)
                                           + (stickerButton.visible ? 1 : 0)) * Theme.spacing / 2
                height: Math.min(Math.max(composer.implicitHeight, 40), 160)

                TextArea {
                    id: composer
                    objectName: "composerInput"
                    focus: true
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    readOnly: root.readOnly
                    placeholderText: root.readOnly ? qsTr("You cannot post in this channel") : qsTr("Message")
                    font.pixelSize: Theme.bodySize
                    color: Theme.text
                    placeholderTextColor: Theme.mutedText
                    selectByMouse: true
                    Accessible.name: qsTr("Message")
                    // The caret blinks only while the window is active and stays, steady,
                    // while another window is; the field's own blink is off whenever
                    // the window is in the background.
                    cursorDelegate: TextCaret {}
                    cursorVisible: activeFocus && !readOnly && Window.active
                    background: Rectangle {
                        radius: Theme.radius
                        color: Theme.surface
                        border.width: composer.activeFocus ? 2 : 1
                        border.color: composer.activeFocus ? Theme.focus : Theme.border
                    }

                    onTextChanged: {
                        if (!root.preserved) return
                        // The kept text is rich text: the typed text goes in escaped, and comes back
                        // through the input area's plain-text reading of it.
                        root.preserved.setText(MessageText.composerRichText(text))
                        if (text === "") {
                            textSettled.stop()
                            if (!root.editing) root.inputArea.setText("")
                        } else if (!root.editing) {
                            textSettled.restart()
                        }
                    }
                    Keys.onPressed: (event) => {
                        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                            if (event.modifiers & Qt.ShiftModifier) return
                            event.accepted = true
                            root.send()
                        } else if (event.key === Qt.Key_Escape) {
                            if (root.replyMessageId === "" && !root.editing) return
                            event.accepted = true
                            root.cancel()
                        } else if (event.key === Qt.Key_Up && composer.text === "") {
                            event.accepted = true
                            root.editLastMessageRequested()
                        } else if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
                            // Tab moves on, as in any other field, instead of typing a tab
                            // into the message.
                            event.accepted = true
                            const forward = event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier)
                            const next = composer.nextItemInFocusChain(forward)
                            if (next) next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                        }
                    }
                }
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

    // The pickers and the sticker pack's buy dialog are made at their first opening and
    // kept from then on, so that a composer makes none of their controls before it is used.
    property var emojiPickerMade: null
    property var gifPickerMade: null
    property var stickerBuyMade: null
    function emojiPicker() {
        if (!emojiPickerMade) emojiPickerMade = emojiPickerComponent.createObject(root)
        return emojiPickerMade
    }
    function gifPicker() {
        if (!gifPickerMade) gifPickerMade = gifPickerComponent.createObject(root)
        return gifPickerMade
    }
    function stickerBuy() {
        if (!stickerBuyMade) stickerBuyMade = stickerBuyComponent.createObject(stickerButton)
        return stickerBuyMade
    }
    Component {
        id: emojiPickerComponent
        EmojiPicker {
            parent: root
            y: -height
            onPicked: emoji => root.insertEmoji(emoji)
            onClosed: composer.forceActiveFocus()
        }
    }
    Component {
        id: gifPickerComponent
        GifPicker {
            parent: root
            gifs: root.gifs
            y: -height
            onPicked: (url) => { if (root.inputArea) root.inputArea.sendMessage(url, root.replyMessageId, 1) }
        }
    }
    Component {
        id: stickerBuyComponent
        StickerBuyDialog {
            stickers: root.stickers
            sendForm: root.sendForm
            networks: root.networks
            mainModuleView: root.mainModule
        }
    }

    FileDialog {
        id: imageDialog
        objectName: "imagePicker"
        title: qsTr("Choose images")
        fileMode: FileDialog.OpenFiles
        nameFilters: [qsTr("Images (*.png *.jpg *.jpeg *.gif *.webp)")]
        onAccepted: root.attachImages(selectedFiles)
    }
}
