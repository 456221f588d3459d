// Creates a community the user owns: name, description, the texts shown on joining and
// leaving, who may join and its colour. The new community's section opens when the
// backend has made it.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"

VDialog {
    id: dialog
    objectName: "createCommunityDialog"

    required property var mainModule

    title: qsTr("Create a community")
    initialFocus: nameField

    function openToCreate() {
        nameField.text = ""
        descriptionField.text = ""
        introField.text = ""
        outroField.text = ""
        colorField.text = "#4360df"
        onRequest.checked = false
        open()
    }
    function save() {
        var name = nameField.text.trim()
        if (name === "" || descriptionField.text.trim() === "") return
        // Access 1: anyone may join; 3: an owner accepts each request.
        dialog.mainModule.createCommunity(name, descriptionField.text.trim(), introField.text, outroField.text,
                                          onRequest.checked ? 3 : 1, colorField.text.trim())
        dialog.close()
    }

    contentItem: Column {
        spacing: Theme.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        VTextField { id: nameField; objectName: "communityNameField"; label: qsTr("Name"); placeholderText: label; maximumLength: 30; KeyNavigation.tab: descriptionField }
        VTextField { id: descriptionField; objectName: "communityDescriptionField"; label: qsTr("Description"); placeholderText: label; maximumLength: 140; KeyNavigation.tab: introField }
        VTextField { id: introField; objectName: "communityIntroField"; label: qsTr("Welcome message"); placeholderText: label; KeyNavigation.tab: outroField }
        VTextField { id: outroField; objectName: "communityOutroField"; label: qsTr("Farewell message"); placeholderText: label; KeyNavigation.tab: colorField }
        VTextField { id: colorField; objectName: "communityColorField"; label: qsTr("Colour"); placeholderText: "#4360df"; KeyNavigation.tab: onRequest }
        CheckBox { id: onRequest; objectName: "communityOnRequest"; text: qsTr("Members join on request"); KeyNavigation.tab: createButton }
        Row {
            spacing: Theme.spacing
            VButton {
                id: createButton
                objectName: "createCommunityButton"
                primary: true
                enabled: nameField.text.trim() !== "" && descriptionField.text.trim() !== ""
                text: qsTr("Create community")
                KeyNavigation.tab: cancelButton
                onClicked: dialog.save()
            }
            VButton { id: cancelButton; objectName: "cancelCreateCommunity"; text: qsTr("Cancel"); KeyNavigation.tab: nameField; onClicked: dialog.close() }
        }
    }
}
