// Sync settings: whether the messenger asks history nodes for missed messages, and
// the profile's local backup: written by the backend where it keeps backups, or read
// back from a file. `sync` is the sync module's view.
import QtQuick
import QtQuick.Dialogs
import Veltrix.Chat
import "../controls"

Column {
    id: section
    objectName: "syncSettings"

    property var sync: null

    spacing: Theme.spacing

    SettingsHeading {
        width: parent.width
        text: qsTr("Sync")
    }
    SettingSwitch {
        objectName: "useMailserversSwitch"
        width: parent.width
        enabled: !!section.sync
        text: qsTr("Use history nodes")
        value: !!section.sync && section.sync.useMailservers
        onChangeRequested: function(value) { section.sync.useMailservers = value }
    }
    VLabel {
        width: parent.width
        color: Theme.mutedText
        font.pixelSize: Theme.smallSize
        text: qsTr("History nodes keep messages for a while, so that messages sent while you were offline still arrive.")
    }

    // --- local backup ---
    VLabel {
        width: parent.width
        font.bold: true
        text: qsTr("Local backup")
    }
    Row {
        spacing: Theme.spacing
        VButton {
            objectName: "exportBackupButton"
            enabled: !!section.sync && section.sync.backupDataState !== BackupState.InProgress
            text: qsTr("Back up now")
            onClicked: section.sync.performLocalBackup()
        }
        VLabel {
            objectName: "exportBackupStateText"
            anchors.verticalCenter: parent.verticalCenter
            color: section.sync && section.sync.backupDataError !== "" ? Theme.danger : Theme.text
            text: !section.sync || section.sync.backupDataState === BackupState.None ? ""
                  : section.sync.backupDataState === BackupState.InProgress ? qsTr("Backing up…")
                  : section.sync.backupDataError !== "" ? qsTr("Backup failed: %1").arg(section.sync.backupDataError)
                  : qsTr("Backup written.")
        }
    }
    Row {
        spacing: Theme.spacing
        VTextField {
            id: importPath
            objectName: "importBackupPathField"
            width: 320
            enabled: !!section.sync
            placeholderText: qsTr("Backup file")
            onAccepted: importButton.clicked()
        }
        VButton {
            objectName: "chooseBackupFileButton"
            compact: true
            enabled: !!section.sync
            text: qsTr("Choose…")
            onClicked: fileDialog.open()
        }
        VButton {
            id: importButton
            objectName: "importBackupButton"
            compact: true
            enabled: !!section.sync && importPath.text !== "" && section.sync.backupImportState !== BackupState.InProgress
            text: qsTr("Import")
            // Enter in the field comes here too, also while the button is disabled.
            onClicked: if (enabled) section.sync.importLocalBackupFile(importPath.text)
        }
    }
    VLabel {
        objectName: "importBackupStateText"
        width: parent.width
        visible: text !== ""
        color: section.sync && section.sync.backupImportError !== "" ? Theme.danger : Theme.text
        text: !section.sync || section.sync.backupImportState === BackupState.None ? ""
              : section.sync.backupImportState === BackupState.InProgress ? qsTr("Importing…")
              : section.sync.backupImportError !== "" ? qsTr("Import failed: %1").arg(section.sync.backupImportError)
              : qsTr("Backup imported.")
    }

    FileDialog {
        id: fileDialog
        objectName: "backupFilePicker"
        title: qsTr("Choose a backup file")
        fileMode: FileDialog.OpenFile
        onAccepted: importPath.text = String(selectedFile)
    }
}
