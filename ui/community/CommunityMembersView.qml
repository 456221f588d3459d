// A community's members as a page of its section: everyone in the community with their
// role and whether they are online, in the member list's own order (online first).
// The community's managers also list one member's messages below the members and
// delete them all, after a confirmation. Escape or Close goes back to the open channel.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"
import "../chat_section"

FocusScope {
    id: view
    objectName: "communityMembersView"

    // The community's whole member list (the section view's membersModel).
    property var membersModel: null
    property string communityName: ""
    // The section's view (chat_section::View): member messages, their load and deletion.
    property var sectionModule: null
    // Whether the user manages the community (owner, admin, token master, control node).
    property bool canModerate: false

    // The member whose messages are listed, and the one whose deletion awaits an answer.
    property string shownMemberKey: ""
    property string shownMemberName: ""
    property string doomedMemberKey: ""
    property string doomedMemberName: ""
    readonly property var memberMessages: sectionModule ? sectionModule.getMemberMessagesModelVariant() : null

    function showMessages(pubKey, name) {
        if (!sectionModule || !canModerate) return
        shownMemberKey = pubKey
        shownMemberName = name
        sectionModule.loadCommunityMemberMessages(sectionModule.getMySectionId(), pubKey)
    }
    function askToDelete(pubKey, name) {
        if (!canModerate) return
        doomedMemberKey = pubKey
        doomedMemberName = name
        deleteDialog.open()
    }
    // Deletes every message of the member in the community; a listing of that member
    // is loaded again, so it shows what is left.
    function deleteMessages() {
        if (!sectionModule || doomedMemberKey === "") return
        sectionModule.deleteCommunityMemberMessages(doomedMemberKey, "", "")
        if (shownMemberKey === doomedMemberKey)
            sectionModule.loadCommunityMemberMessages(sectionModule.getMySectionId(), shownMemberKey)
        doomedMemberKey = ""
    }

    signal closeRequested()

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Members of %1").arg(ShownText.line(communityName))
    Keys.onEscapePressed: closeRequested()

    // The online people, counted from the rows (other changes arrive as row signals).
    property int onlineCount: 0
    function countOnline() {
        onlineCount = ModelRows.count(membersModel, "onlineStatus", OnlineStatus.Online)
    }
    onMembersModelChanged: countOnline()
    Component.onCompleted: countOnline()
    Connections {
        target: view.membersModel
        function onDataChanged() { view.countOnline() }
        function onRowsInserted() { view.countOnline() }
        function onRowsRemoved() { view.countOnline() }
        function onModelReset() { view.countOnline() }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.padding
        spacing: Theme.spacing

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing
            Text {
                objectName: "communityMembersTitle"
                text: qsTr("Members of %1").arg(ShownText.line(view.communityName))
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.headingSize
                color: Theme.text
                Layout.fillWidth: true
            }
            VButton {
                objectName: "closeCommunityMembers"
                text: qsTr("Close")
                implicitWidth: 92
                onClicked: view.closeRequested()
            }
        }
        Text {
            objectName: "communityMembersOnline"
            text: qsTr("%1 online").arg(view.onlineCount)
            textFormat: Text.PlainText
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
        }
        // The listed member's messages go below the members, which keep the page's width.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: Theme.spacing

            MembersPanel {
                objectName: "communityMembersPanel"
                focus: true
                Layout.fillWidth: true
                Layout.fillHeight: true
                // The panel reads the list as a users module's `model`.
                usersModule: ({ model: view.membersModel })
                // What the member messages leave over.
                Layout.preferredHeight: 120
                Layout.minimumHeight: 120
                canModerateMessages: view.canModerate && !!view.sectionModule
                onShowMessagesRequested: (pubKey, name) => view.showMessages(pubKey, name)
                onDeleteMessagesRequested: (pubKey, name) => view.askToDelete(pubKey, name)
            }

            Rectangle {
                objectName: "memberMessagesPane"
                visible: view.shownMemberKey !== ""
                color: Theme.surface
                border.color: Theme.border
                Layout.fillWidth: true
                Layout.preferredHeight: Math.round(view.height * 0.4)
                Layout.minimumHeight: 160
                Accessible.role: Accessible.Pane
                Accessible.name: qsTr("Messages of %1").arg(ShownText.line(view.shownMemberName))

                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: Theme.spacing
                    spacing: Theme.spacing / 2

                    RowLayout {
                        Layout.fillWidth: true
                        Text {
                            objectName: "memberMessagesTitle"
                            text: qsTr("Messages of %1").arg(ShownText.line(view.shownMemberName))
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: Theme.bodySize
                            font.bold: true
                            color: Theme.text
                            Layout.fillWidth: true
                        }
                        VButton {
                            objectName: "closeMemberMessages"
                            text: qsTr("Close")
                            implicitWidth: 72
                            onClicked: view.shownMemberKey = ""
                        }
                    }
                    Text {
                        objectName: "noMemberMessages"
                        visible: memberMessageList.count === 0
                        text: qsTr("No messages")
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.smallSize
                        color: Theme.mutedText
                    }
                    ListView {
                        id: memberMessageList
                        objectName: "memberMessagesList"
                        model: view.shownMemberKey !== "" ? view.memberMessages : null
                        clip: true
                        spacing: Theme.spacing / 2
                        activeFocusOnTab: true
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Accessible.role: Accessible.List
                        Accessible.name: qsTr("Messages of %1").arg(ShownText.line(view.shownMemberName))

                        delegate: Column {
                            id: message
                            required property int index
                            required property string unparsedText
                            required property var timestamp

                            objectName: "memberMessage_" + index
                            width: ListView.view ? ListView.view.width : 0
                            Accessible.role: Accessible.ListItem
                            Accessible.name: ShownText.lines(unparsedText)
                            Text {
                                text: new Date(Number(message.timestamp)).toLocaleString(Qt.locale(), Locale.ShortFormat)
                                textFormat: Text.PlainText
                                font.pixelSize: Theme.smallSize
                                color: Theme.mutedText
                            }
                            Text {
                                objectName: "memberMessageText_" + message.index
                                width: parent.width
                                // Other people's texts: plain text only, their control and
                                // formatting characters as visible marks.
                                text: ShownText.lines(message.unparsedText)
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: Theme.bodySize
                                color: Theme.text
                            }
                        }
                    }
                }
            }
        }
    }

    VDialog {
        id: deleteDialog
        objectName: "deleteMemberMessagesDialog"
        title: qsTr("Delete messages")
        initialFocus: cancelDelete
        contentItem: Column {
            spacing: Theme.spacing
            Accessible.role: Accessible.Dialog
            Accessible.name: deleteDialog.title
            Text {
                objectName: "deleteMemberMessagesText"
                width: 360
                text: qsTr("Delete every message of %1 in %2? This cannot be undone.")
                          .arg(ShownText.line(view.doomedMemberName)).arg(ShownText.line(view.communityName))
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.bodySize
                color: Theme.text
            }
            Row {
                spacing: Theme.spacing
                VButton {
                    objectName: "confirmDeleteMemberMessages"
                    text: qsTr("Delete")
                    destructive: true
                    KeyNavigation.tab: cancelDelete
                    onClicked: {
                        view.deleteMessages()
                        deleteDialog.close()
                    }
                }
                VButton {
                    id: cancelDelete
                    objectName: "cancelDeleteMemberMessages"
                    text: qsTr("Cancel")
                    onClicked: deleteDialog.close()
                }
            }
        }
    }
}
