// Brings in a community from the export files of another messenger: the files picked
// (one path a line, a folder for the export files in it), the categories and channels
// found in them to tick, the new community's name (the server's name the files name,
// offered once they are read), and the import's progress to its end. The portal opens
// it from "Import".
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import "../controls"

VDialog {
    id: dialog
    objectName: "communityImportView"

    property var communitiesModule: null

    title: qsTr("Import a community")
    initialFocus: filesField

    readonly property var fileList: communitiesModule ? communitiesModule.discordFileList : null
    readonly property var channelList: communitiesModule ? communitiesModule.discordChannels : null
    readonly property bool importing: !!communitiesModule && communitiesModule.discordImportInProgress
    // The import ran to its end: the progress reached a whole and nothing runs.
    readonly property bool importFinished: !!communitiesModule && !importing
                                           && communitiesModule.discordImportProgress >= 100
                                           && communitiesModule.discordImportCommunityId !== ""

    // The server's name the files were read with fills the name field, unless the person
    // typed a name of their own there.
    readonly property string guildName: communitiesModule ? communitiesModule.discordImportGuildName : ""
    property string offeredName: ""
    onGuildNameChanged: {
        if (guildName === "" || (nameField.text.trim() !== "" && nameField.text !== offeredName)) return
        nameField.text = guildName
        // As the field keeps it (cut to its length).
        offeredName = nameField.text
    }

    function startImport() {
        communitiesModule.requestImportDiscordCommunity(nameField.text.trim(), qsTr("Imported from Discord"), "", "", 1,
                                                        "#4360df", "[]", "", 0, 0, 0, 0, false, false,
                                                        communitiesModule.discordOldestMessageTimestamp)
    }
    function setFiles() {
        var paths = filesField.text.split("\n").map(function (p) { return p.trim() }).filter(function (p) { return p !== "" })
        communitiesModule.setFileListItems(JSON.stringify(paths))
    }

    contentItem: Column {
        spacing: Theme.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        VLabel { text: qsTr("Export files, one a line"); font.bold: true }
        TextArea {
            id: filesField
            objectName: "importFilesField"
            width: Theme.fieldWidth
            height: 80
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.NoWrap
            color: Theme.text
            placeholderTextColor: Theme.mutedText
            background: Rectangle {
                radius: Theme.radius
                color: Theme.surface
                border.width: filesField.activeFocus ? 2 : 1
                border.color: filesField.activeFocus ? Theme.focus : Theme.border
            }
            Accessible.name: qsTr("Export files")
            KeyNavigation.tab: useFilesButton
        }
        VButton {
            id: useFilesButton
            objectName: "importUseFiles"
            text: qsTr("Use these files")
            Accessible.name: text
            enabled: !!dialog.communitiesModule && filesField.text.trim() !== ""
            KeyNavigation.tab: extractButton
            onClicked: dialog.setFiles()
        }
        Repeater {
            model: dialog.fileList
            delegate: VLabel {
                required property string filePath
                required property string errorMessage
                objectName: "importFile_" + filePath
                width: Theme.fieldWidth
                text: errorMessage !== "" ? filePath + " — " + errorMessage : filePath
            }
        }
        Repeater {
            model: dialog.channelList
            delegate: CheckBox {
                required property string id
                required property string name
                required property bool selected
                objectName: "importChannel_" + id
                // The channels' names are their exporters' texts.
                text: ShownText.line(name)
                checked: selected
                Accessible.name: qsTr("Import %1").arg(ShownText.line(name))
                onToggled: dialog.communitiesModule.toggleDiscordChannel(id, checked)
            }
        }
        VTextField {
            id: nameField
            objectName: "importCommunityName"
            label: qsTr("Name of the new community")
            placeholderText: label
            maximumLength: 30
            visible: !!dialog.channelList && dialog.channelList.count > 0
            KeyNavigation.tab: importButton
        }
        ProgressBar {
            objectName: "importProgress"
            width: Theme.fieldWidth
            from: 0
            to: 100
            value: dialog.communitiesModule ? dialog.communitiesModule.discordImportProgress : 0
            visible: dialog.importing
            Accessible.name: qsTr("Import progress")
        }
        VLabel {
            objectName: "importFinished"
            visible: dialog.importFinished
            width: Theme.fieldWidth
            text: qsTr("%1 is imported").arg(dialog.communitiesModule ? dialog.communitiesModule.discordImportCommunityName : "")
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: extractButton
                objectName: "importExtract"
                primary: true
                text: qsTr("Read the files")
                Accessible.name: text
                enabled: !!dialog.fileList && dialog.fileList.count > 0
                         && !dialog.communitiesModule.discordDataExtractionInProgress && !dialog.importing
                KeyNavigation.tab: importButton
                onClicked: dialog.communitiesModule.requestExtractDiscordChannelsAndCategories()
            }
            VButton {
                id: importButton
                objectName: "importStart"
                text: qsTr("Import")
                Accessible.name: text
                enabled: !!dialog.channelList && dialog.channelList.hasSelectedItems && nameField.text.trim() !== ""
                         && !dialog.importing
                KeyNavigation.tab: closeButton
                onClicked: dialog.startImport()
            }
            VButton {
                id: closeButton
                objectName: "importClose"
                text: qsTr("Close")
                Accessible.name: text
                KeyNavigation.tab: filesField
                onClicked: {
                    dialog.communitiesModule.resetImport()
                    dialog.close()
                }
            }
        }
    }
}
