// Shows the community's key for moving its ownership to another device. The key is a
// secret: hidden until asked for, never logged.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"

VDialog {
    id: dialog
    objectName: "exportCommunityDialog"

    required property var sectionModule
    property string key: ""

    title: qsTr("Export community")
    initialFocus: showButton
    onOpened: { key = dialog.sectionModule.exportCommunity(); keyField.secret = true }
    onClosed: key = ""

    contentItem: Column {
        spacing: Theme.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        VLabel { width: Theme.fieldWidth; text: qsTr("Anyone with this key controls the community. Keep it safe.") }
        VTextField { id: keyField; objectName: "exportedCommunityKey"; secret: true; readOnly: true; text: dialog.key; label: qsTr("Community key") }
        Row {
            spacing: Theme.spacing
            VButton { id: showButton; objectName: "showCommunityKey"; text: keyField.secret ? qsTr("Show") : qsTr("Hide"); KeyNavigation.tab: copyButton; onClicked: keyField.secret = !keyField.secret }
            VButton { id: copyButton; objectName: "copyCommunityKey"; enabled: dialog.key !== ""; text: qsTr("Copy"); KeyNavigation.tab: closeButton; onClicked: { keyField.selectAll(); keyField.copy(); keyField.deselect() } }
            VButton { id: closeButton; objectName: "closeExportCommunity"; text: qsTr("Close"); KeyNavigation.tab: showButton; onClicked: dialog.close() }
        }
    }
}
