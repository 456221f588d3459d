// Asks before a stored profile and its data are deleted; Escape cancels.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"

Dialog {
    id: dialog

    property string profileName: ""
    signal confirmed()

    objectName: "deleteProfileDialog"
    modal: true
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    title: qsTr("Delete profile")
    closePolicy: Popup.CloseOnEscape
    onOpened: cancelButton.forceActiveFocus()

    contentItem: Column {
        spacing: Theme.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        VLabel {
            width: 320
            text: qsTr("Delete the profile \"%1\" and all its data from this device? This cannot be undone.").arg(dialog.profileName)
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: cancelButton
                objectName: "cancelDeleteButton"
                text: qsTr("Cancel")
                KeyNavigation.tab: confirmButton
                onClicked: dialog.close()
            }
            VButton {
                id: confirmButton
                objectName: "confirmDeleteButton"
                destructive: true
                text: qsTr("Delete")
                KeyNavigation.tab: cancelButton
                onClicked: { dialog.close(); dialog.confirmed() }
            }
        }
    }
}
