// A question before an action, most often one that cannot be undone. The action's
// button has the keyboard when the dialog opens (unless confirmByDefault is off), so
// Enter confirms; Tab moves between the two buttons; Escape or Cancel gives up.
// `confirmed` comes before the dialog closes, so a handler still finds what the dialog
// was opened for.
import QtQuick

VDialog {
    id: dialog

    property string question: ""
    property string confirmText: qsTr("OK")
    // objectNames of the question and the two buttons, for tests.
    property string questionName: ""
    property string confirmName: ""
    property string cancelName: ""
    // Whether Enter confirms at once; a question a page can raise at any moment gives the
    // keyboard to Cancel instead, so that a key meant for the page grants nothing.
    property bool confirmByDefault: true
    // Whether the action is drawn as one that cannot be undone; a question that only
    // grants something (a site's access, a download) draws it as the main choice.
    property bool destructive: true

    signal confirmed()

    initialFocus: confirmByDefault ? confirmButton : cancelButton

    contentItem: Column {
        spacing: Theme.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        VLabel {
            objectName: dialog.questionName
            width: 320
            text: dialog.question
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: confirmButton
                objectName: dialog.confirmName
                destructive: dialog.destructive
                primary: !dialog.destructive
                text: dialog.confirmText
                KeyNavigation.tab: cancelButton
                onClicked: {
                    dialog.confirmed()
                    dialog.close()
                }
            }
            VButton {
                id: cancelButton
                objectName: dialog.cancelName
                text: qsTr("Cancel")
                KeyNavigation.tab: confirmButton
                onClicked: dialog.close()
            }
        }
    }
}
