// The open chat: its header on one row (name from the chat's details, mark read, mute,
// pinned, unblock, and a menu with clear history once confirmed and leave or close), its
// pinned messages and its message list. Names and pinned
// texts are other people's: shown as plain text.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Veltrix.Chat
import "../controls"

FocusScope {
    id: chatContentView
    objectName: "chatContentView"

    // The chat content module's view (its getModuleAsVariant).
    required property var chatContentModule
    property string myPublicKey: ""
    // The main module's view, which opens the program's own links, and the shared links'
    // view, which makes a message's link.
    property MainModuleView mainModule: null
    property var sharedUrls: null
    // The program's utilities (the senders' colours).
    property var utils: null
    readonly property var details: chatContentModule ? chatContentModule.chatDetails : null
    readonly property bool isOneToOne: details ? details.type === ChatType.OneToOne : false
    // A community's channel is left with its community, never one by one.
    readonly property bool isCommunityChannel: details ? details.type === ChatType.CommunityChat : false
    property bool pinnedShown: false
    // Off where the surrounding view names the chat already (in `headerLeading`).
    property bool showsTitle: true
    // Under the name: the members, or the online state.
    property string subtitle: ""
    // Items of the surrounding view for the header's row: before the actions (its name and
    // subtitle) and among them (its members and settings buttons).
    property alias headerLeading: leading.data
    property alias headerTrailing: trailing.data

    signal replyRequested(string messageId, string senderDisplayName, string text)
    // An edit in a message's row ended.
    signal editEnded()

    // Up in an empty composer: the user's last message turns editable in its row.
    function editLastOwnMessage() {
        if (chatContentModule && chatContentModule.messagesModule && myPublicKey !== "")
            chatContentModule.messagesModule.setEditModeOnAndScrollToLastMessage(myPublicKey)
    }

    // How long a mute lasts: until the user unmutes.
    readonly property int muteUntilUnmuted: 5

    // The chat reads what it shows: while it is on screen in the active window, its
    // list is ready and stands at the newest message, and the user did not ask to keep
    // it unread, its unread messages are marked read, those that come meanwhile too.
    readonly property var messagesModule: chatContentModule ? chatContentModule.messagesModule : null
    readonly property bool readsWhatItShows: visible && Window.active && !!messagesModule && !messagesModule.keepUnread
        && !!messages && !messages.loading && messages.showsNewest
    // Asked once for the changes of one pass of the event loop (a page of rows, the
    // list settling).
    function markShownMessagesRead() {
        readLater.start()
    }
    Timer {
        id: readLater
        interval: 0
        onTriggered: {
            if (chatContentView.readsWhatItShows && chatContentView.details && chatContentView.details.hasUnreadMessages)
                chatContentView.chatContentModule.markAllMessagesRead()
        }
    }
    onReadsWhatItShowsChanged: markShownMessagesRead()
    Connections {
        target: chatContentView.details
        function onHasUnreadMessagesChanged() { chatContentView.markShownMessagesRead() }
    }

    // One row: the chat's name with its subtitle on the left, then the actions as symbols
    // with tool tips, and the rest (clear, leave or close) in the overflow menu, where the
    // destructive ones show in the danger colour.
    Rectangle {
        id: chatHeader
        objectName: "chatHeader"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 56
        color: Theme.surface
        Accessible.role: Accessible.Pane
        Accessible.name: chatContentView.details ? ShownText.line(chatContentView.details.name) : ""

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.border
        }

        // The surrounding view's own leading items (its name and subtitle) stand here.
        Item {
            id: leading
            anchors.fill: ownTitle
        }
        Item {
            id: ownTitle
            anchors.left: parent.left
            anchors.leftMargin: Theme.padding
            anchors.right: actions.left
            anchors.rightMargin: Theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height
            clip: true

            Column {
                visible: chatContentView.showsTitle
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Row {
                    width: parent.width
                    spacing: Theme.spacing / 2
                    VLabel {
                        id: title
                        objectName: "chatTitle"
                        // Empty where the surrounding view names the chat: a name never
                        // shown would be shaped and laid out anew on every switch.
                        text: chatContentView.showsTitle && chatContentView.details ? ShownText.line(chatContentView.details.name) : ""
                        font.pixelSize: Theme.headingSize
                        font.bold: true
                        wrapMode: Text.NoWrap
                        elide: Text.ElideRight
                        width: Math.min(implicitWidth, parent.width - (mutedMark.visible ? mutedMark.width + parent.spacing : 0))
                    }
                    VLabel {
                        id: mutedMark
                        objectName: "mutedMark"
                        anchors.verticalCenter: title.verticalCenter
                        visible: chatContentView.showsTitle && !!chatContentView.details && chatContentView.details.muted
                        text: qsTr("Muted")
                        color: Theme.mutedText
                        font.pixelSize: Theme.smallSize
                        wrapMode: Text.NoWrap
                    }
                }
                VLabel {
                    width: parent.width
                    visible: text !== ""
                    text: chatContentView.subtitle
                    color: Theme.mutedText
                    font.pixelSize: Theme.smallSize
                    wrapMode: Text.NoWrap
                    elide: Text.ElideRight
                }
            }
        }

        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: Theme.padding / 2
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            ErrorText {
                id: unblockError
                objectName: "unblockError"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 200)
                elide: Text.ElideRight
                maximumLineCount: 1
                text: ""
            }
            VButton {
                objectName: "unblockButton"
                compact: true
                anchors.verticalCenter: parent.verticalCenter
                visible: chatContentView.isOneToOne && chatContentView.details.blocked
                text: qsTr("Unblock")
                onClicked: unblockError.text = chatContentView.chatContentModule.unblockChat()
            }
            IconButton {
                objectName: "markReadButton"
                glyph: "\u2713"
                text: qsTr("Mark as read")
                enabled: chatContentView.details ? chatContentView.details.hasUnreadMessages : false
                onClicked: chatContentView.chatContentModule.markAllMessagesRead()
            }
            IconButton {
                objectName: "muteButton"
                readonly property bool muted: !!chatContentView.details && chatContentView.details.muted
                glyph: muted ? "\u{1F515}" : "\u{1F514}"
                checked: muted
                text: muted ? qsTr("Unmute") : qsTr("Mute")
                onClicked: muted ? chatContentView.chatContentModule.unmuteChat()
                                 : chatContentView.chatContentModule.muteChat(chatContentView.muteUntilUnmuted)
            }
            IconButton {
                objectName: "pinnedButton"
                glyph: "\u{1F4CC}"
                caption: pinnedList.count > 0 ? String(pinnedList.count) : ""
                checked: chatContentView.pinnedShown
                text: qsTr("Pinned (%1)").arg(pinnedList.count)
                onClicked: chatContentView.pinnedShown = !chatContentView.pinnedShown
            }
            // The surrounding view's actions (members, group settings).
            Row {
                id: trailing
                spacing: 2
            }
            IconButton {
                id: menuButton
                objectName: "chatMenuButton"
                glyph: "\u22ef"
                text: qsTr("More actions")
                onClicked: chatMenu.popup(menuButton, menuButton.width - chatMenu.width, menuButton.height)
                Keys.onMenuPressed: clicked()
            }
        }
    }

    Menu {
        id: chatMenu
        objectName: "chatMenu"
        VMenuItem {
            id: clearButton
            objectName: "clearHistoryButton"
            text: qsTr("Clear history")
            destructive: true
            onTriggered: clearDialog.open()
        }
        VMenuItem {
            id: leaveButton
            objectName: "leaveButton"
            visible: !chatContentView.isCommunityChannel
            destructive: !chatContentView.isOneToOne
            text: chatContentView.isOneToOne ? qsTr("Close chat") : qsTr("Leave")
            // Closing a one-to-one chat loses nothing; leaving a group asks first.
            onTriggered: chatContentView.isOneToOne ? chatContentView.chatContentModule.leaveChat() : leaveDialog.open()
        }
    }

    // The pinned messages, with a way to unpin each.
    PinnedMessagesList {
        id: pinnedList
        anchors.top: chatHeader.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        chatContentModule: chatContentView.chatContentModule
        shown: chatContentView.pinnedShown
    }

    // The message lists of the chats opened last, each bound to its own chat's rows: going
    // back to one of them builds no rows and finds it where it was scrolled to. The open
    // chat's list is the one shown; a chat that has none takes the list shown longest ago.
    // Two: the open chat and the one before it, the return a switch back and forth makes.
    // A list holds its rows' items, nearly 2 MB for a window of rows, and a chat further
    // back opens as a chat opened before does, its rows read from its kept messages.
    readonly property int keptLists: 2
    property int shownList: -1
    property int showings: 0
    readonly property var messages: shownList >= 0 ? lists.itemAt(shownList) : null
    function placeMessagesList() {
        const wanted = chatContentView.messagesModule
        // The lists come one by one: the choice waits for the last of them.
        const kept = []
        for (let i = 0; i < lists.count; ++i)
            if (lists.itemAt(i)) kept.push(lists.itemAt(i))
        if (!wanted || kept.length < chatContentView.keptLists) {
            shownList = -1
            return
        }
        let slot = kept.findIndex(list => list.messagesModule === wanted)
        if (slot < 0) {
            slot = 0
            for (let i = 1; i < kept.length; ++i)
                if (kept[i].lastShown < kept[slot].lastShown) slot = i
            kept[slot].messagesModule = wanted
        }
        kept[slot].lastShown = ++showings
        shownList = slot
    }
    onMessagesModuleChanged: placeMessagesList()

    Repeater {
        id: lists
        model: chatContentView.keptLists
        onItemAdded: chatContentView.placeMessagesList()

        MessagesView {
            required property int index
            mainView: chatContentView.mainModule
            sharedUrls: chatContentView.sharedUrls
            utils: chatContentView.utils
            // When it was last the shown list (0: never).
            property int lastShown: 0
            shown: index === chatContentView.shownList
            focus: shown
            // A kept list stays visible: turning `visible` off and on walks every item of
            // its rows, twice per switch. It stands left of the window instead, so that no
            // pointer reaches it and screen readers find its rows off screen, is drawn at
            // no opacity, and its controls take no Tab (MessagesView.shown).
            opacity: shown ? 1 : 0
            x: shown ? 0 : -(chatContentView.Window.width + width)
            width: chatContentView.width
            anchors.top: pinnedList.bottom
            anchors.bottom: chatContentView.bottom
            myPublicKey: chatContentView.myPublicKey
            onRowsChanged: if (shown) chatContentView.markShownMessagesRead()
            onReplyRequested: (messageId, senderDisplayName, text) => chatContentView.replyRequested(messageId, senderDisplayName, text)
            onEditEnded: chatContentView.editEnded()
        }
    }

    // Clearing removes every message of the chat and cannot be undone, so it asks first:
    // Enter on the focused button (Clear at first), Escape or Cancel gives up, and the
    // keyboard goes back to the header's button.
    ConfirmDialog {
        id: clearDialog
        objectName: "clearHistoryDialog"
        title: qsTr("Clear history")
        question: qsTr("Remove every message of this chat? This cannot be undone.")
        confirmText: qsTr("Clear")
        questionName: "clearHistoryQuestion"
        confirmName: "confirmClearHistory"
        cancelName: "cancelClearHistory"
        onConfirmed: chatContentView.chatContentModule.clearChatHistory()
        onClosed: menuButton.forceActiveFocus()
    }

    ConfirmDialog {
        id: leaveDialog
        objectName: "leaveGroupDialog"
        title: qsTr("Leave group")
        question: qsTr("Leave this group? Its new messages will no longer reach you.")
        confirmText: qsTr("Leave")
        questionName: "leaveGroupQuestion"
        confirmName: "confirmLeaveGroup"
        cancelName: "cancelLeaveGroup"
        onConfirmed: chatContentView.chatContentModule.leaveChat()
        onClosed: menuButton.forceActiveFocus()
    }
}
