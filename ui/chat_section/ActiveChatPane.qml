// The open chat of a section: its header on one row (name, mute mark, the members or the
// online state under it, the members and group settings buttons among the chat's own
// actions), its messages (ChatContentView), its composer and, for a group chat or a
// community, its members beside them; in a window below about 1000 px the members fold
// behind their header button, which shows them over the chat's side.
// A word in its place while no chat is open.
import QtQuick
import QtQuick.Window
import QtQml.Models
import Veltrix.Chat
import "../controls"

Item {
    id: chatPane
    objectName: "activeChatPane"
    // The chat section (ChatSectionView) whose open chat this shows.
    required property var section

    signal groupSettingsRequested(string chatId, string name)

    // The composer is there to take the keyboard.
    readonly property bool composerShown: composer.visible
    function focusComposer() {
        composer.focusInput()
    }

    Accessible.role: Accessible.Pane
    Accessible.name: ShownText.line(chatPane.section.activeName)

    // The open chat has members to list (a group chat or a community's channel).
    readonly property bool hasMembers: !!chatPane.section.chatContent
        && (chatPane.section.activeType === ChatType.PrivateGroupChat || chatPane.section.isCommunity)
    // Narrower beside a chat that has little room.
    readonly property int membersWidth: chatPane.width >= 760 ? 260 : 200
    // In a window below about 1000 px the members fold behind their button, so that the
    // chat keeps its room.
    readonly property bool membersFit: chatPane.Window.width >= 1000
    // The user's choice: beside the chat when they fit, over its side when asked for.
    property bool membersWanted: true
    property bool membersOverChat: false
    readonly property bool membersBeside: hasMembers && membersFit && membersWanted
    readonly property bool membersShown: membersBeside || (hasMembers && !membersFit && membersOverChat)
    onMembersFitChanged: membersOverChat = false
    function toggleMembers() {
        if (membersFit) membersWanted = !membersWanted
        else membersOverChat = !membersOverChat
    }

    // Under the name: how many members a group or channel has, or whether the other
    // person of a one-to-one chat is online.
    readonly property var membersModel: chatPane.section.isCommunity && !chatPane.section.activeTokenGated
        ? chatPane.section.sectionMembers
        : chatPane.section.chatContent && chatPane.section.chatContent.usersModule
            ? chatPane.section.chatContent.usersModule.model : null
    // Counts the members as the model changes; it makes nothing to show.
    Instantiator {
        id: memberCounter
        model: chatPane.hasMembers ? chatPane.membersModel : null
        delegate: QtObject {}
    }
    property int onlineState: -1
    // Read on every switch and every change of a chat row: the open chat's row only,
    // not a column of every chat.
    function readOnlineState() {
        const state = ModelRows.valueWhere(chatPane.section.chatsModel, "itemId", chatPane.section.activeId, "onlineStatus")
        chatPane.onlineState = state === undefined ? -1 : Number(state)
    }
    readonly property string subtitle: chatPane.section.activeType === ChatType.OneToOne
        ? (onlineState === OnlineStatus.Online ? qsTr("Online") : qsTr("Offline"))
        : hasMembers ? MessageText.memberCount(memberCounter.count)
        : ""
    Connections {
        target: chatPane.section.chatsModel
        function onDataChanged(topLeft, bottomRight, roles) {
            if (!chatPane.section.marksActiveOnly(roles)) chatPane.readOnlineState()
        }
    }
    Connections {
        target: chatPane.section
        function onActiveIdChanged() { chatPane.readOnlineState() }
    }
    Component.onCompleted: readOnlineState()

    // The open chat's content: its messages and pinned list, its composer and, for a
    // group chat or a community, its members beside them.
    ChatContentView {
        id: contentView
        mainModule: chatPane.section.mainModule
        sharedUrls: chatPane.section.sharedUrls
        utils: chatPane.section.utils
        visible: !!chatPane.section.chatContent
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: chatPane.membersBeside ? membersPane.left : parent.right
        anchors.bottom: composer.top
        chatContentModule: chatPane.section.chatContent
        // The name comes from the section's active item, with the subtitle under it.
        showsTitle: false
        headerLeading: [
            Column {
                anchors.left: parent ? parent.left : undefined
                anchors.right: parent ? parent.right : undefined
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                spacing: 2
                // The name takes the room the mute mark leaves, and the mark stands after
                // the name's drawn end: a width that followed the name's own width would lay
                // each new name out twice, once for that width and once to elide it.
                Item {
                    width: parent.width
                    height: activeName.height
                    Text {
                        id: activeName
                        objectName: "activeChatName"
                        width: parent.width - (activeMuted.visible ? activeMuted.width + Theme.spacing / 2 : 0)
                        text: ShownText.line(chatPane.section.activeName)
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: Theme.headingSize
                        font.bold: true
                        color: Theme.text
                    }
                    Text {
                        id: activeMuted
                        objectName: "activeChatMuted"
                        visible: chatPane.section.activeMuted
                        x: activeName.contentWidth + Theme.spacing / 2
                        anchors.verticalCenter: activeName.verticalCenter
                        text: qsTr("muted")
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.smallSize
                        color: Theme.mutedText
                    }
                }
                // The subtitle, and a channel's or group's description after it.
                Text {
                    objectName: "activeChatDescription"
                    width: parent.width
                    visible: text !== ""
                    text: [chatPane.subtitle, ShownText.line(chatPane.section.activeDescription)].filter(t => t !== "").join(" \u00b7 ")
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: Theme.smallSize
                    color: Theme.mutedText
                }
            }
        ]
        headerTrailing: [
            IconButton {
                objectName: "membersButton"
                visible: chatPane.hasMembers
                glyph: "\u{1F465}"
                checked: chatPane.membersShown
                text: chatPane.membersShown ? qsTr("Hide members") : qsTr("Show members")
                onClicked: chatPane.toggleMembers()
            },
            IconButton {
                objectName: "groupSettingsButton"
                visible: chatPane.section.activeType === ChatType.PrivateGroupChat
                glyph: "\u2699"
                text: qsTr("Group settings")
                onClicked: chatPane.groupSettingsRequested(chatPane.section.activeId, chatPane.section.activeName)
            }
        ]
        myPublicKey: chatPane.section.myPublicKey
        onReplyRequested: (messageId, senderDisplayName, text) => composer.replyTo(messageId, senderDisplayName, text)
        // Once an edit in a row is over, the user goes on writing in the composer.
        onEditEnded: composer.focusInput()
    }
    InputAreaView {
        id: composer
        stickers: chatPane.section.stickers
        gifs: chatPane.section.gifs
        sendForm: chatPane.section.sendForm
        networks: chatPane.section.networks
        mainModule: chatPane.section.mainModule
        visible: !!chatPane.section.chatContent && !!inputArea
        anchors.left: parent.left
        anchors.right: chatPane.membersBeside ? membersPane.left : parent.right
        anchors.bottom: parent.bottom
        height: visible ? implicitHeight : 0
        inputArea: chatPane.section.chatContent ? chatPane.section.chatContent.inputAreaModule : null
        readOnly: chatPane.section.activeLocked
        chatId: chatPane.section.activeId
        onEditLastMessageRequested: contentView.editLastOwnMessage()
    }
    Rectangle {
        id: membersPane
        objectName: "membersPane"
        visible: chatPane.membersShown
        // Beside the chat from the top; over it, below the chat's header and above the
        // composer, with a line on its edge.
        anchors.top: parent.top
        anchors.topMargin: chatPane.membersBeside ? 0 : 56
        anchors.bottom: chatPane.membersBeside ? parent.bottom : composer.top
        anchors.right: parent.right
        width: visible ? chatPane.membersWidth : 0
        z: 2
        color: Theme.surface
        Rectangle {
            anchors.left: parent.left
            width: 1
            height: parent.height
            color: Theme.border
        }
        MembersPanel {
            anchors.fill: parent
            // A channel that is not token gated has the community's members. The panel
            // takes them only while it shows, so that a switch between chats whose
            // members are hidden rebuilds no list.
            usersModule: !chatPane.membersShown ? null
                       : chatPane.section.isCommunity && !chatPane.section.activeTokenGated ? ({ model: chatPane.section.sectionMembers })
                       : chatPane.section.chatContent ? chatPane.section.chatContent.usersModule : null
            canEditMembers: chatPane.membersShown && chatPane.section.activeType === ChatType.PrivateGroupChat
                && !!chatPane.section.chatContent && chatPane.section.chatContent.amIChatAdmin()
        }
    }

    Text {
        objectName: "noActiveChatText"
        visible: chatPane.section.activeId === ""
        anchors.centerIn: parent
        text: qsTr("Select a chat to start messaging")
        textFormat: Text.PlainText
        font.pixelSize: Theme.bodySize
        color: Theme.mutedText
    }
}
