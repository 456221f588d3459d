// A community's members as a page of its section: everyone in the community with their
// role and whether they are online, in the member list's own order (online first).
// Escape or Close goes back to the open channel.
import QtQuick
import QtQuick.Layouts
import "../controls"
import "../chat_section"

FocusScope {
    id: view
    objectName: "communityMembersView"

    // The community's whole member list (the section view's membersModel).
    property var membersModel: null
    property string communityName: ""

    signal closeRequested()

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Members of %1").arg(communityName)
    Keys.onEscapePressed: closeRequested()

    // The online people, counted from the rows (other changes arrive as row signals).
    property int onlineCount: 0
    function countOnline() {
        let online = 0
        const count = membersModel ? membersModel.rowCount() : 0
        for (let row = 0; row < count; ++row)
            if (membersModel.data(membersModel.index(row, 0), onlineStatusRole) === 1)
                ++online
        onlineCount = online
    }
    // The role number of onlineStatus in the member model.
    readonly property int onlineStatusRole: 269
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
                text: qsTr("Members of %1").arg(view.communityName)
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
        MembersPanel {
            objectName: "communityMembersPanel"
            focus: true
            Layout.fillWidth: true
            Layout.fillHeight: true
            // The panel reads the list as a users module's `model`.
            usersModule: ({ model: view.membersModel })
        }
    }
}
