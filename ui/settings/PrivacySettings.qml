// Privacy settings: whether Veltrix may use services run by outside providers, and
// when links in the user's messages get a preview. The link-preview mode lives on
// the privacy module (`privacy`), the rest on `settings` (appSettings).
import QtQuick
import "../controls"

Column {
    id: section
    objectName: "privacySettings"

    property var settings: null
    property var privacy: null

    spacing: Theme.spacing

    SettingsHeading {
        width: parent.width
        text: qsTr("Privacy")
    }
    SettingSwitch {
        objectName: "thirdpartyServicesSwitch"
        width: parent.width
        enabled: !!section.settings
        text: qsTr("Use services of outside providers")
        value: !!section.settings && section.settings.thirdpartyServicesEnabled
        onChangeRequested: function(value) { section.settings.thirdpartyServicesEnabled = value }
    }
    VLabel {
        width: parent.width
        color: Theme.mutedText
        font.pixelSize: Theme.smallSize
        text: qsTr("Some features, such as prices, swaps and link previews, rely on services that others run.")
    }
    SettingChoice {
        objectName: "urlUnfurlingModeSetting"
        width: parent.width
        enabled: !!section.privacy
        text: qsTr("Link previews")
        choices: [
            { value: 1, label: qsTr("Ask each time") },
            { value: 2, label: qsTr("Always show previews") },
            { value: 3, label: qsTr("Never show previews") }
        ]
        value: section.privacy ? section.privacy.urlUnfurlingMode : 1
        onChosen: function(value) { section.privacy.setUrlUnfurlingMode(value) }
    }
}
