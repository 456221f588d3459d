// Creates a community channel or edits one: name, description, emoji, colour, category
// (picked by name among the community's categories) and the two reaction and visibility
// settings.
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import "../controls"

VDialog {
    id: dialog
    objectName: "channelDialog"

    required property var sectionModule
    property string channelId: ""
    property int position: 0

    title: channelId === "" ? qsTr("New channel") : qsTr("Edit channel")
    initialFocus: nameField

    // The categories the channel may go in, "No category" first: {id, name} each.
    property var categories: []
    function pickCategory(categoryId) {
        const list = [{ id: "", name: qsTr("No category") }]
        const choices = dialog.sectionModule ? dialog.sectionModule.categoryChoices() : []
        for (let i = 0; i < choices.length; ++i) list.push({ id: choices[i].id, name: ShownText.line(choices[i].name) })
        // A category the section does not list (yet) stays the channel's.
        if (categoryId !== "" && !list.some(c => c.id === categoryId)) list.push({ id: categoryId, name: qsTr("Unknown category") })
        categories = list
        categoryBox.currentIndex = Math.max(0, list.findIndex(c => c.id === categoryId))
    }
    readonly property string chosenCategoryId: categoryBox.currentIndex >= 0 && categoryBox.currentIndex < categories.length
        ? categories[categoryBox.currentIndex].id : ""

    function openToCreate() {
        channelId = ""
        position = 0
        nameField.text = ""
        descriptionField.text = ""
        emojiField.text = ""
        colorField.text = ""
        pickCategory("")
        reactions.checked = true
        hideIfNotPermitted.checked = false
        open()
    }
    function openToEdit(id) {
        var item = JSON.parse(dialog.sectionModule.getItemAsJson(id) || "{}")
        channelId = id
        position = item.position || 0
        nameField.text = item.name || ""
        descriptionField.text = item.description || ""
        emojiField.text = item.emoji || ""
        colorField.text = item.color || ""
        pickCategory(item.categoryId || "")
        reactions.checked = item.viewersCanPostReactions !== false
        hideIfNotPermitted.checked = !!item.hideIfPermissionsNotMet
        open()
    }
    function save() {
        var name = nameField.text.trim()
        if (name === "") return
        if (channelId === "")
            dialog.sectionModule.createCommunityChannel(name, descriptionField.text, emojiField.text, colorField.text,
                                                        dialog.chosenCategoryId, reactions.checked,
                                                        hideIfNotPermitted.checked)
        else
            dialog.sectionModule.editCommunityChannel(channelId, name, descriptionField.text, emojiField.text,
                                                      colorField.text, dialog.chosenCategoryId, position,
                                                      reactions.checked, hideIfNotPermitted.checked)
        dialog.close()
    }

    contentItem: Column {
        spacing: Theme.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        VTextField { id: nameField; objectName: "channelNameField"; label: qsTr("Channel name"); placeholderText: label; maximumLength: 24; KeyNavigation.tab: descriptionField }
        VTextField { id: descriptionField; objectName: "channelDescriptionField"; label: qsTr("Description"); placeholderText: label; maximumLength: 140; KeyNavigation.tab: emojiField }
        Row {
            spacing: Theme.spacing
            VTextField { id: emojiField; objectName: "channelEmojiField"; implicitWidth: 100; label: qsTr("Emoji"); placeholderText: label; KeyNavigation.tab: colorField }
            VTextField { id: colorField; objectName: "channelColorField"; implicitWidth: 248; label: qsTr("Colour"); placeholderText: "#4360df"; KeyNavigation.tab: categoryBox }
        }
        ComboBox {
            id: categoryBox
            objectName: "channelCategoryField"
            width: Theme.fieldWidth
            model: dialog.categories
            textRole: "name"
            focusPolicy: Qt.StrongFocus
            Accessible.name: qsTr("Category: %1").arg(displayText)
            KeyNavigation.tab: reactions
        }
        CheckBox { id: reactions; objectName: "viewersCanPostReactions"; text: qsTr("Viewers can react"); KeyNavigation.tab: hideIfNotPermitted }
        CheckBox { id: hideIfNotPermitted; objectName: "hideIfPermissionsNotMet"; text: qsTr("Hide from members without permission"); KeyNavigation.tab: saveButton }
        Row {
            spacing: Theme.spacing
            VButton {
                id: saveButton
                objectName: dialog.channelId === "" ? "createCommunityChannel" : "editCommunityChannel"
                primary: true
                enabled: nameField.text.trim() !== ""
                text: dialog.channelId === "" ? qsTr("Create channel") : qsTr("Save")
                KeyNavigation.tab: cancelButton
                onClicked: dialog.save()
            }
            VButton { id: cancelButton; objectName: "cancelChannel"; text: qsTr("Cancel"); KeyNavigation.tab: nameField; onClicked: dialog.close() }
        }
    }
}
