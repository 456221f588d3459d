// Brings in a community from the export files of another messenger: the files picked
// (one path a line), the categories and channels found in them to tick, and the
// import's progress. The portal opens it from "Import".
import QtQuick
import QtQuick.Controls.Basic
import "../controls"

VDialog {
    id: dialog
    objectName: "communityImportView"

    property var communitiesModule: null

    title: qsTr("Import a community")
    initialFocus: filesField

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
            model: dialog.communitiesModule ? dialog.communitiesModule.discordFileList : null
            delegate: VLabel {
                required property string filePath
                required property string errorMessage
                objectName: "importFile_" + filePath
                width: Theme.fieldWidth
                text: errorMessage !== "" ? filePath + " — " + errorMessage : filePath
            }
        }
        Repeater {
            model: dialog.communitiesModule ? dialog.communitiesModule.discordChannels : null
            delegate: CheckBox {
                required property string id
                required property string name
                required property bool selected
                objectName: "importChannel_" + id
                text: name
                checked: selected
                Accessible.name: qsTr("Import %1").arg(name)
                onToggled: dialog.communitiesModule.toggleDiscordChannel(id, checked)
            }
        }
        ProgressBar {
            objectName: "importProgress"
            width: Theme.fieldWidth
            from: 0
            to: 100
            value: dialog.communitiesModule ? dialog.communitiesModule.discordImportProgress : 0
            visible: !!dialog.communitiesModule && dialog.communitiesModule.discordImportInProgress
            Accessible.name: qsTr("Import progress")
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: extractButton
                objectName: "importExtract"
                primary: true
                text: qsTr("Read the files")
                Accessible.name: text
                enabled: !!dialog.communitiesModule && !dialog.communitiesModule.discordDataExtractionInProgress
                KeyNavigation.tab: closeButton
                onClicked: dialog.communitiesModule.requestExtractDiscordChannelsAndCategories()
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
