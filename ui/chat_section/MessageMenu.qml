// The menu of one message: reactions, reply, edit, pin, mark as unread, copy, copy the
// link that opens it, resend and delete (which asks first, in the message list), at the
// size of the message text.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"

Menu {
    id: menu
    // The row (MessageDelegate) of the message, and the message list (MessagesView).
    required property var row
    required property var view

    objectName: "messageMenu_" + menu.row.messageId
    // The entries read at the size of the message's text.
    font.pixelSize: Theme.bodySize
    // Closed (Escape, or an entry picked), the keyboard goes back where it was, so that
    // the menu key opens the menu again; an entry's dialog takes it from there.
    onClosed: menu.view.keyboardBackAfterMenu()

    // The three quick reactions.
    VMenuItem {
        objectName: "reactMenuItem_👍"
        text: qsTr("React %1").arg("👍")
        enabled: !menu.row.deleted
        onTriggered: menu.view.toggleReaction(menu.row.messageId, "👍")
    }
    VMenuItem {
        objectName: "reactMenuItem_❤"
        text: qsTr("React %1").arg("❤")
        enabled: !menu.row.deleted
        onTriggered: menu.view.toggleReaction(menu.row.messageId, "❤")
    }
    VMenuItem {
        objectName: "reactMenuItem_😂"
        text: qsTr("React %1").arg("😂")
        enabled: !menu.row.deleted
        onTriggered: menu.view.toggleReaction(menu.row.messageId, "😂")
    }
    VMenuItem {
        objectName: "replyMenuItem"
        text: qsTr("Reply")
        enabled: !menu.row.deleted
        onTriggered: menu.view.replyRequested(menu.row.messageId, menu.row.senderDisplayName, menu.row.unparsedText)
    }
    VMenuItem {
        objectName: "editMenuItem"
        text: qsTr("Edit")
        enabled: menu.row.amISender && !menu.row.deleted && menu.row.messageImage === "" && menu.row.sticker === ""
        onTriggered: menu.view.messagesModule.setEditModeOn(menu.row.messageId)
    }
    VMenuItem {
        objectName: "pinMenuItem"
        text: menu.row.pinned ? qsTr("Unpin") : qsTr("Pin")
        enabled: !menu.row.deleted
        onTriggered: menu.row.pinned ? menu.view.messagesModule.unpinMessage(menu.row.messageId)
                                : menu.view.messagesModule.pinMessage(menu.row.messageId)
    }
    VMenuItem {
        objectName: "markUnreadMenuItem"
        text: qsTr("Mark as unread")
        enabled: !menu.row.deleted
        onTriggered: menu.view.messagesModule.markMessageAsUnread(menu.row.messageId)
    }
    VMenuItem {
        objectName: "copyMenuItem"
        text: qsTr("Copy")
        enabled: menu.row.unparsedText !== ""
        onTriggered: menu.view.copyText(menu.row.unparsedText)
    }
    // The program's link to this message (made by the shared links' view), for pasting anywhere;
    // nothing is copied when the backend made no link.
    VMenuItem {
        objectName: "copyLinkMenuItem"
        readonly property var sharedUrls: menu.view.sharedUrls
        text: qsTr("Copy link")
        enabled: sharedUrls !== null && !menu.row.deleted
        onTriggered: {
            const link = sharedUrls.createMessageUrl(menu.view.messagesModule.getChatId(), menu.row.messageId)
            if (link !== "")
                menu.view.copyText(link)
        }
    }
    VMenuItem {
        objectName: "resendMenuItem"
        text: qsTr("Resend")
        enabled: menu.row.amISender && menu.row.outgoingStatus === "expired"
        onTriggered: menu.view.messagesModule.resendMessage(menu.row.messageId)
    }
    VMenuItem {
        objectName: "deleteMenuItem"
        destructive: true
        text: qsTr("Delete")
        enabled: menu.row.amISender && !menu.row.deleted
        onTriggered: menu.view.askToDelete(menu.row.messageId)
    }
}
