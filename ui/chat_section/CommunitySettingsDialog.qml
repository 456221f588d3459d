// Edits the community: name, description, intro and outro messages, colour, access.
// It opens on what the community holds, so a save changes only what the user changed
// (its tags, which it does not show, go back as they are).
import QtQuick
import QtQuick.Controls.Basic
import Veltrix.Chat
import "../controls"

VDialog {
    id: dialog
    objectName: "communitySettingsDialog"

    required property var sectionModule

    title: qsTr("Community settings")
    initialFocus: nameField
    property string tags: "[]"
    onOpened: {
        const held = dialog.sectionModule.communitySettings()
        nameField.text = held.name || ""
        descriptionField.text = held.description || ""
        introField.text = held.introMessage || ""
        outroField.text = held.outroMessage || ""
        colorField.text = held.color || ""
        tags = held.tags || "[]"
        requestToJoin.checked = !!held.requestToJoin
        archives.checked = !!held.historyArchiveSupportEnabled
        pinning.checked = !!held.pinMessageAllMembersEnabled
    }

    // The dialog changes no picture: logo and banner go as an empty image with an
    // empty crop, which the backend reads as "keep what is there".
    readonly property string noImage: JSON.stringify({ imagePath: "", cropRect: { x: 0, y: 0, width: 0, height: 0 } })

    function save() {
        if (nameField.text.trim() === "") return
        dialog.sectionModule.editCommunity(nameField.text.trim(), descriptionField.text, introField.text,
                                           outroField.text, requestToJoin.checked ? CommunityAccess.OnRequest : CommunityAccess.Open, colorField.text.trim(),
                                           dialog.tags, noImage, noImage, archives.checked, pinning.checked)
        dialog.close()
    }

    contentItem: Column {
        spacing: Theme.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        VTextField { id: nameField; objectName: "communityNameField"; label: qsTr("Name"); placeholderText: label; maximumLength: 30; KeyNavigation.tab: descriptionField }
        VTextField { id: descriptionField; objectName: "communityDescriptionField"; label: qsTr("Description"); placeholderText: label; maximumLength: 140; KeyNavigation.tab: introField }
        VTextField { id: introField; objectName: "communityIntroField"; label: qsTr("Intro message"); placeholderText: label; KeyNavigation.tab: outroField }
        VTextField { id: outroField; objectName: "communityOutroField"; label: qsTr("Leaving message"); placeholderText: label; KeyNavigation.tab: colorField }
        VTextField { id: colorField; objectName: "communityColorField"; label: qsTr("Colour"); placeholderText: "#4360df"; KeyNavigation.tab: requestToJoin }
        CheckBox { id: requestToJoin; objectName: "communityRequestToJoin"; text: qsTr("Members must request to join"); KeyNavigation.tab: archives }
        CheckBox { id: archives; objectName: "communityArchives"; text: qsTr("Keep message history archives"); KeyNavigation.tab: pinning }
        CheckBox { id: pinning; objectName: "communityPinning"; text: qsTr("Every member can pin messages"); KeyNavigation.tab: saveButton }
        Row {
            spacing: Theme.spacing
            VButton { id: saveButton; objectName: "editCommunity"; primary: true; enabled: nameField.text.trim() !== ""; text: qsTr("Save"); KeyNavigation.tab: cancelButton; onClicked: dialog.save() }
            VButton { id: cancelButton; objectName: "cancelCommunitySettings"; text: qsTr("Cancel"); KeyNavigation.tab: nameField; onClicked: dialog.close() }
        }
    }
}
