// The window's colours: the platform's light or dark, or always light, or always dark.
// Kept for the installation, so the login screens show it too.
import QtQuick
import "../controls"

Column {
    id: section
    objectName: "appearanceSettings"

    // The installation's appearance (appearanceSettings).
    property var settings: null

    spacing: Theme.spacing

    SettingsHeading {
        width: parent.width
        text: qsTr("Appearance")
    }
    SettingChoice {
        objectName: "appearanceSetting"
        width: parent.width
        enabled: !!section.settings
        text: qsTr("Theme")
        choices: [
            { value: "system", label: qsTr("As the system") },
            { value: "light", label: qsTr("Light") },
            { value: "dark", label: qsTr("Dark") }
        ]
        value: section.settings ? section.settings.appearance : "system"
        onChosen: function(value) { section.settings.appearance = value }
    }
}
