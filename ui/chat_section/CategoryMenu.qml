// The menu of a category row: edit and delete it (the community's managers), mute or
// unmute its channels.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"

Menu {
    id: menu
    objectName: "categoryMenu"
    // The chat section (ChatSectionView) the category belongs to.
    required property var section

    property string categoryId: ""
    property string categoryName: ""
    // Whether the category's channels are muted: only the entry that applies shows.
    property bool categoryMuted: false

    signal editRequested(string categoryId, string name)
    signal deleteRequested(string categoryId)

    function popupFor(item, id, name, muted) {
        categoryId = id
        categoryName = name
        categoryMuted = muted
        popup(item, item.width - width, item.height)
    }

    VMenuItem { objectName: "editCommunityCategory"; text: qsTr("Edit category"); visible: menu.section.canManageCommunity; onTriggered: menu.editRequested(menu.categoryId, menu.categoryName) }
    VMenuItem { objectName: "muteCategory"; text: qsTr("Mute category"); visible: !menu.categoryMuted; onTriggered: menu.section.sectionModule.muteCategory(menu.categoryId, 5) }
    VMenuItem { objectName: "unmuteCategory"; text: qsTr("Unmute category"); visible: menu.categoryMuted; onTriggered: menu.section.sectionModule.unmuteCategory(menu.categoryId) }
    VMenuItem { objectName: "deleteCommunityCategory"; destructive: true; text: qsTr("Delete category"); visible: menu.section.canManageCommunity; onTriggered: menu.deleteRequested(menu.categoryId) }
}
