// The star's dialog: the page's bookmark with its name and its address. For a page not
// bookmarked yet Save adds it; for one that is, Save changes its name and address and
// Remove deletes it. Only an http or https address is saved, and never one that another
// bookmark has (saving it would quietly rename that one). Escape or Cancel closes
// without a change. Names are the user's text, shown as typed.
import QtQuick
import QtQuick.Templates as T
import Veltrix.Chat
import "../controls"

VDialog {
    id: dialog
    objectName: "bookmarkDialog"
    parent: T.Overlay.overlay

    // The bookmarks' view (QML: bookmarkModule); it may be missing.
    required property BookmarksView bookmarks
    // The address of the bookmark being changed; "" while adding one.
    property string editedUrl: ""
    readonly property bool editing: editedUrl !== ""

    readonly property string typedUrl: urlField.text.trim()
    readonly property string typedName: nameField.text.trim()
    // A scheme of http or https, a host, and no white space anywhere.
    readonly property bool urlValid: /^https?:\/\/[^\s\/?#@]+[^\s]*$/i.test(typedUrl)
    readonly property bool urlTaken: urlValid && typedUrl !== editedUrl && rowOf(typedUrl) >= 0
    readonly property bool canSave: !!bookmarks && urlValid && !urlTaken

    function rowOf(url) {
        const model = bookmarks ? bookmarks.model : null
        return model ? Number(model.getBookmarkIndexByUrl(url)) : -1
    }
    // Opens on the page's bookmark when it has one, else on a new one named after the page.
    function openFor(url, title) {
        const row = rowOf(url)
        editedUrl = row >= 0 ? url : ""
        nameField.text = row >= 0 ? String(bookmarks.model.roleValue(row, "name")) : title
        urlField.text = url
        open()
    }
    function save() {
        if (!canSave) return
        if (editing) bookmarks.updateBookmark(editedUrl, typedUrl, typedName)
        else bookmarks.addBookmark(typedUrl, typedName)
        close()
    }
    function remove() {
        if (!bookmarks || !editing) return
        bookmarks.deleteBookmark(editedUrl)
        close()
    }

    title: editing ? qsTr("Edit bookmark") : qsTr("Add bookmark")
    initialFocus: nameField

    Column {
        spacing: Theme.spacing

        VTextField {
            id: nameField
            objectName: "bookmarkDialogNameField"
            label: qsTr("Name")
            placeholderText: qsTr("Name")
            maximumLength: 256
            KeyNavigation.tab: urlField
            onAccepted: dialog.save()
        }
        VTextField {
            id: urlField
            objectName: "bookmarkDialogUrlField"
            label: qsTr("Address")
            placeholderText: qsTr("https://…")
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
            KeyNavigation.tab: saveButton
            onAccepted: dialog.save()
        }
        ErrorText {
            objectName: "bookmarkDialogUrlError"
            width: urlField.width
            wrapMode: Text.Wrap
            text: dialog.typedUrl === "" ? qsTr("An address is needed")
                  : !dialog.urlValid ? qsTr("Only an http or https address can be bookmarked")
                  : dialog.urlTaken ? qsTr("Another bookmark has this address") : ""
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: saveButton
                objectName: "bookmarkDialogSaveButton"
                primary: true
                text: qsTr("Save")
                enabled: dialog.canSave
                Accessible.name: qsTr("Save the bookmark")
                KeyNavigation.tab: dialog.editing ? removeButton : cancelButton
                onClicked: dialog.save()
            }
            VButton {
                id: removeButton
                objectName: "bookmarkDialogRemoveButton"
                text: qsTr("Remove")
                destructive: true
                visible: dialog.editing
                Accessible.name: qsTr("Remove the bookmark")
                KeyNavigation.tab: cancelButton
                onClicked: dialog.remove()
            }
            VButton {
                id: cancelButton
                objectName: "bookmarkDialogCancelButton"
                text: qsTr("Cancel")
                KeyNavigation.tab: nameField
                onClicked: dialog.close()
            }
        }
    }
}
