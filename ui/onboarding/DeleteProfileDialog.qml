// Asks before a stored profile and its data are deleted; Escape cancels. The common
// dialog's look: its title as a heading.
import QtQuick
import "../controls"

VDialog {
    id: dialog

    property string profileName: ""
    signal confirmed()

    objectName: "deleteProfileDialog"
    title: qsTr("Delete profile")
    initialFocus: cancelButton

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
