// Invites people to the community by chat key, with a message.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"

VDialog {
    id: dialog
    objectName: "shareCommunityDialog"

    required property var sectionModule
    property string error: ""

    title: qsTr("Invite people")
    initialFocus: keysField
    onOpened: { keysField.text = ""; messageField.text = ""; error = "" }

    function share() {
        var keys = keysField.text.split(/[\s,]+/).filter(function(k) { return k !== "" })
        if (keys.length === 0) return
        error = dialog.sectionModule.shareCommunityToUsers(JSON.stringify(keys), messageField.text)
        if (error === "") dialog.close()
    }

    contentItem: Column {
        spacing: Theme.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        VTextField { id: keysField; objectName: "shareKeysField"; label: qsTr("Chat keys"); placeholderText: qsTr("Chat keys, separated by commas"); KeyNavigation.tab: messageField }
        VTextField { id: messageField; objectName: "shareMessageField"; label: qsTr("Message"); placeholderText: label; KeyNavigation.tab: shareButton }
        ErrorText { objectName: "shareError"; text: dialog.error; visible: text !== "" }
        Row {
            spacing: Theme.spacing
            VButton { id: shareButton; objectName: "shareCommunityToUsers"; primary: true; enabled: keysField.text.trim() !== ""; text: qsTr("Invite"); KeyNavigation.tab: cancelButton; onClicked: dialog.share() }
            VButton { id: cancelButton; objectName: "cancelShare"; text: qsTr("Cancel"); KeyNavigation.tab: keysField; onClicked: dialog.close() }
        }
    }
}
