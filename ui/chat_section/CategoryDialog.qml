// Creates a community category or edits one: its name and the channels in it, chosen
// from the section's edit-category list.
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import "../controls"

VDialog {
    id: dialog
    objectName: "categoryDialog"

    required property var sectionModule
    property string categoryId: ""

    title: categoryId === "" ? qsTr("New category") : qsTr("Edit category")
    initialFocus: nameField

    function prepare(id, name) {
        categoryId = id
        nameField.text = name
        dialog.sectionModule.prepareEditCategoryModel(id)
        open()
    }
    function openToCreate() { prepare("", "") }
    function openToEdit(id, name) { prepare(id, name) }
    // The ids of the ticked channels (every row has its delegate: see cacheBuffer).
    function chosenIds() {
        var ids = []
        for (var i = 0; i < channelList.count; ++i) {
            // itemAtIndex gives an Item: the row's own properties are unknown to the linter.
            // qmllint disable type
            var row = channelList.itemAtIndex(i)
            if (row && !row.isCategory && row.checked) ids.push(row.itemId)
            // qmllint enable type
        }
        return ids
    }
    function save() {
        var name = nameField.text.trim()
        if (name === "") return
        var ids = JSON.stringify(chosenIds())
        if (categoryId === "") dialog.sectionModule.createCommunityCategory(name, ids)
        else dialog.sectionModule.editCommunityCategory(categoryId, name, ids)
        dialog.close()
    }

    contentItem: Column {
        spacing: Theme.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        VTextField { id: nameField; objectName: "categoryNameField"; label: qsTr("Category name"); placeholderText: label; maximumLength: 24; KeyNavigation.tab: channelList }
        ListView {
            id: channelList
            objectName: "categoryChannelList"
            width: Theme.fieldWidth
            height: 180
            clip: true
            cacheBuffer: 100000
            activeFocusOnTab: true
            model: dialog.sectionModule ? dialog.sectionModule.getEditCategoryChannels() : null
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Channels")
            delegate: CheckBox {
                required property string itemId
                required property string name
                required property string categoryId
                required property bool isCategory
                readonly property bool inCategory: dialog.categoryId !== "" && categoryId === dialog.categoryId
                objectName: "categoryChannel_" + itemId
                visible: !isCategory
                height: visible ? implicitHeight : 0
                width: ListView.view ? ListView.view.width : 0
                text: ShownText.line(name)
                checked: inCategory
            }
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: saveButton
                objectName: dialog.categoryId === "" ? "createCommunityCategory" : "editCommunityCategory"
                primary: true
                enabled: nameField.text.trim() !== ""
                text: dialog.categoryId === "" ? qsTr("Create category") : qsTr("Save")
                KeyNavigation.tab: cancelButton
                onClicked: dialog.save()
            }
            VButton { id: cancelButton; objectName: "cancelCategory"; text: qsTr("Cancel"); KeyNavigation.tab: nameField; onClicked: dialog.close() }
        }
    }
}
