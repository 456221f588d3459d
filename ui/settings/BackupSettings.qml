// Backup settings: whether the user's messages are backed up.
import QtQuick
import "../controls"

Column {
    id: section
    objectName: "backupSettings"

    property var settings: null

    spacing: Theme.spacing

    SettingsHeading {
        width: parent.width
        text: qsTr("Backup")
    }
    SettingSwitch {
        objectName: "messagesBackupSwitch"
        width: parent.width
        enabled: !!section.settings
        text: qsTr("Back up my messages")
        value: !!section.settings && section.settings.messagesBackupEnabled
        onChangeRequested: function(value) { section.settings.messagesBackupEnabled = value }
    }
}
