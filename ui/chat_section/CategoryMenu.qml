// The menu of a category row: edit and delete it (the community's managers), mute or
// unmute its channels.
import QtQuick
import QtQuick.Controls.Basic

Menu {
    id: menu
    objectName: "categoryMenu"
    // The chat section (ChatSectionView) the category belongs to.
    required property var section

    property string categoryId: ""
    property string categoryName: ""

    signal editRequested(string categoryId, string name)
    signal deleteRequested(string categoryId)

    function popupFor(item, id, name) {
        categoryId = id
        categoryName = name
        popup(item, item.width - width, item.height)
    }

    MenuItem { objectName: "editCommunityCategory"; text: qsTr("Edit category"); visible: menu.section.canManageCommunity; height: visible ? implicitHeight : 0; onTriggered: menu.editRequested(menu.categoryId, menu.categoryName) }
    MenuItem { objectName: "muteCategory"; text: qsTr("Mute category"); onTriggered: menu.section.sectionModule.muteCategory(menu.categoryId, 5) }
    MenuItem { objectName: "unmuteCategory"; text: qsTr("Unmute category"); onTriggered: menu.section.sectionModule.unmuteCategory(menu.categoryId) }
    MenuItem { objectName: "deleteCommunityCategory"; text: qsTr("Delete category"); visible: menu.section.canManageCommunity; height: visible ? implicitHeight : 0; onTriggered: menu.deleteRequested(menu.categoryId) }
}
