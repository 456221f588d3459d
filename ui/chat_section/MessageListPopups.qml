// The popups of a message list (MessagesView): the action bar's quick reactions, the
// full emoji picker for any reaction, over the list's lower right corner, and the
// question before a message is deleted. The last two are made at their first opening
// (each kept list has its own).
import QtQuick
import "../controls"

Item {
    id: popups

    // The message list whose popups these are, and its list of rows, which takes the
    // keyboard back when a popup closes and leaves it nowhere.
    required property var view
    required property Item list

    readonly property alias reactionPicker: reactionPicker
    function askToDelete() { deleteDialog.popup().open() }

    ReactionPicker {
        id: reactionPicker
        parent: popups.view
        property string messageId: ""
        emojis: popups.view.quickReactions
        onPicked: emoji => popups.view.toggleReaction(reactionPicker.messageId, emoji)
        // The bar it opened from goes with the pointer: the picker waits on the list.
        onClosed: reactionPicker.parent = popups.view
        onMoreRequested: {
            const picker = anyReaction.popup()
            picker.messageId = reactionPicker.messageId
            picker.open()
        }
    }
    // Any emoji as a reaction, from the full picker, over the list's lower right corner;
    // made at its first opening (each kept list has its own).
    LazyPopup {
        id: anyReaction
        sourceComponent: EmojiPicker {
            id: anyReactionPicker
            property string messageId: ""
            parent: popups.view
            objectName: popups.view.shown ? "reactionEmojiPicker" : ""
            x: popups.view.width - width - Theme.spacing
            y: Math.max(0, popups.view.height - height - Theme.spacing)
            onPicked: emoji => popups.view.toggleReaction(anyReactionPicker.messageId, emoji)
            onClosed: {
                const now = popups.Window.activeFocusItem
                if (!now || now === popups.Window.contentItem) popups.list.forceActiveFocus()
            }
        }
    }
    // Enter on the focused button (Delete at first), Escape or Cancel gives up. Made at
    // its first opening.
    LazyPopup {
        id: deleteDialog
        sourceComponent: ConfirmDialog {
            parent: popups.view
            objectName: popups.view.shown ? "deleteMessageDialog" : ""
            title: qsTr("Delete message")
            question: qsTr("Delete this message for everyone in the chat? This cannot be undone.")
            confirmText: qsTr("Delete")
            questionName: popups.view.shown ? "deleteMessageQuestion" : ""
            confirmName: popups.view.shown ? "confirmDeleteMessage" : ""
            cancelName: popups.view.shown ? "cancelDeleteMessage" : ""
            onConfirmed: popups.view.deleteDoomedMessage()
            onClosed: {
                popups.view.doomedMessageId = ""
                const back = popups.view.keyboardBeforeMenu
                popups.view.keyboardBeforeMenu = null
                if (back && back.visible) back.forceActiveFocus()
                else popups.list.forceActiveFocus()
            }
        }
    }
}
