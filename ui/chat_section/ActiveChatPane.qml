// The open chat of a section: its name, mute mark and description, the group's settings
// button, its messages (ChatContentView), its composer and, for a group chat or a
// community, its members beside them; a word in its place while no chat is open.
import QtQuick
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
    Accessible.name: chatPane.section.activeName

    Column {
        id: activeHeader
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.padding
        spacing: 4
        visible: chatPane.section.activeId !== ""

        Row {
            spacing: Theme.spacing / 2
            Text {
                objectName: "activeChatName"
                text: chatPane.section.activeName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.headingSize
                color: Theme.text
            }
            Text {
                objectName: "activeChatMuted"
                visible: chatPane.section.activeMuted
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("muted")
                textFormat: Text.PlainText
                font.pixelSize: Theme.smallSize
                color: Theme.mutedText
            }
        }
        Text {
            objectName: "activeChatDescription"
            width: parent.width
            visible: text !== ""
            text: chatPane.section.activeDescription
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
        }
        Row {
            spacing: Theme.spacing / 2
            VButton {
                objectName: "groupSettingsButton"
                compact: true
                visible: chatPane.section.activeType === ChatType.PrivateGroupChat
                text: qsTr("Group settings")
                onClicked: chatPane.groupSettingsRequested(chatPane.section.activeId, chatPane.section.activeName)
            }
        }
    }

    // The open chat's content: its messages and pinned list, its composer and, for a
    // group chat or a community, its members beside them.
    ChatContentView {
        id: contentView
        visible: !!chatPane.section.chatContent
        anchors.top: activeHeader.bottom
        anchors.topMargin: Theme.spacing / 2
        anchors.left: parent.left
        anchors.right: membersPane.visible ? membersPane.left : parent.right
        anchors.bottom: composer.top
        chatContentModule: chatPane.section.chatContent
        // The section's header above names the chat.
        showsTitle: false
        myPublicKey: chatPane.section.myPublicKey
        onReplyRequested: (messageId, senderDisplayName, text) => composer.replyTo(messageId, senderDisplayName, text)
        // Once an edit in a row is over, the user goes on writing in the composer.
        onEditEnded: composer.focusInput()
    }
    InputAreaView {
        id: composer
        visible: !!chatPane.section.chatContent && !!inputArea
        anchors.left: parent.left
        anchors.right: membersPane.visible ? membersPane.left : parent.right
        anchors.bottom: parent.bottom
        height: visible ? implicitHeight : 0
        inputArea: chatPane.section.chatContent ? chatPane.section.chatContent.inputAreaModule : null
        readOnly: chatPane.section.activeLocked
        onEditLastMessageRequested: contentView.editLastOwnMessage()
    }
    Rectangle {
        id: membersPane
        objectName: "membersPane"
        visible: !!chatPane.section.chatContent && (chatPane.section.activeType === ChatType.PrivateGroupChat || chatPane.section.isCommunity)
        anchors.top: activeHeader.bottom
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        // Narrower beside a chat that has little room.
        width: visible ? (chatPane.width >= 760 ? 260 : 200) : 0
        color: Theme.surface
        MembersPanel {
            anchors.fill: parent
            // A channel that is not token gated has the community's members.
            usersModule: chatPane.section.isCommunity && !chatPane.section.activeTokenGated ? ({ model: chatPane.section.sectionMembers })
                       : chatPane.section.chatContent ? chatPane.section.chatContent.usersModule : null
            canEditMembers: chatPane.section.activeType === ChatType.PrivateGroupChat && !!chatPane.section.chatContent && chatPane.section.chatContent.amIChatAdmin()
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
