// Creates a community the user owns: name, description, the texts shown on joining and
// leaving, who may join, its colour (a swatch, or a value of one's own shown as a swatch)
// and tags, its image and banner. It closes once the
// portal reports the new community (during the call), and otherwise stays open and
// says the community could not be created.
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import "../controls"

VDialog {
    id: dialog
    objectName: "createCommunityDialog"

    // The portal's module (QML: communitiesModule); without it the main module creates.
    property CommunitiesView communitiesModule: null
    property MainModuleView mainModule: null
    property string errorMessage: ""
    property bool waitingForCommunity: false

    title: qsTr("Create a community")
    initialFocus: nameField

    function openToCreate() {
        nameField.text = ""
        descriptionField.text = ""
        introField.text = ""
        outroField.text = ""
        colorChoice.set("#4360df")
        tagsField.text = ""
        imageField.text = ""
        bannerField.text = ""
        onRequest.checked = false
        errorMessage = ""
        open()
    }
    // The tags as the backend takes them: a JSON list of the words between commas.
    function tagsJson() {
        return JSON.stringify(tagsField.text.split(",").map(tag => tag.trim()).filter(tag => tag !== ""))
    }
    // The banner as the backend takes it: its image (none: "") and its crop.
    function bannerJson() {
        return JSON.stringify({ imagePath: bannerField.text.trim(), cropRect: { x: 0, y: 0, width: 0, height: 0 } })
    }
    function save() { createWith(bannerJson()) }
    function createWith(banner) {
        var name = nameField.text.trim()
        var description = descriptionField.text.trim()
        if (name === "" || description === "") return
        errorMessage = ""
        var access = onRequest.checked ? CommunityAccess.OnRequest : CommunityAccess.Open
        if (!dialog.communitiesModule) {
            dialog.mainModule.createCommunity(name, description, introField.text, outroField.text, access,
                                              colorChoice.value)
            dialog.close()
            return
        }
        waitingForCommunity = true
        dialog.communitiesModule.createCommunity(name, description, introField.text, outroField.text, access,
                                                 colorChoice.value, tagsJson(), imageField.text.trim(),
                                                 0, 0, 0, 0, false, false, banner)
        if (waitingForCommunity) {
            waitingForCommunity = false
            errorMessage = qsTr("The community could not be created")
        }
    }

    Connections {
        target: dialog.communitiesModule
        function onCommunityAdded(communityId) {
            if (!dialog.waitingForCommunity) return
            dialog.waitingForCommunity = false
            dialog.close()
        }
    }

    contentItem: Column {
        spacing: Theme.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        VTextField { id: nameField; objectName: "communityNameField"; label: qsTr("Name"); placeholderText: label; maximumLength: 30; KeyNavigation.tab: descriptionField }
        VTextField { id: descriptionField; objectName: "communityDescriptionField"; label: qsTr("Description"); placeholderText: label; maximumLength: 140; KeyNavigation.tab: introField }
        VTextField { id: introField; objectName: "communityIntroField"; label: qsTr("Welcome message"); placeholderText: label; KeyNavigation.tab: outroField }
        VTextField { id: outroField; objectName: "communityOutroField"; label: qsTr("Farewell message"); placeholderText: label; KeyNavigation.tab: colorChoice.firstTab }
        ColorChoice {
            id: colorChoice
            objectName: "communityColorChoice"
            fieldObjectName: "communityColorField"
            label: qsTr("Colour")
            nextTab: tagsField
        }
        VTextField { id: tagsField; objectName: "communityTagsField"; label: qsTr("Tags, separated by commas"); placeholderText: label; KeyNavigation.tab: imageField }
        VTextField { id: imageField; objectName: "communityImageField"; label: qsTr("Image file"); placeholderText: label; KeyNavigation.tab: bannerField }
        VTextField { id: bannerField; objectName: "communityBannerField"; label: qsTr("Banner file"); placeholderText: label; KeyNavigation.tab: onRequest }
        CheckBox { id: onRequest; objectName: "communityOnRequest"; text: qsTr("Members join on request"); Accessible.name: text; KeyNavigation.tab: createButton }
        ErrorText { objectName: "createCommunityError"; width: Theme.fieldWidth; text: dialog.errorMessage }
        Row {
            spacing: Theme.spacing
            VButton {
                id: createButton
                objectName: "createCommunityButton"
                primary: true
                enabled: nameField.text.trim() !== "" && descriptionField.text.trim() !== ""
                text: qsTr("Create community")
                Accessible.name: text
                KeyNavigation.tab: cancelButton
                onClicked: dialog.save()
            }
            VButton { id: cancelButton; objectName: "cancelCreateCommunity"; text: qsTr("Cancel"); Accessible.name: text; KeyNavigation.tab: nameField; onClicked: dialog.close() }
        }
    }
}
