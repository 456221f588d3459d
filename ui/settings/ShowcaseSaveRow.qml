// The foot of the profile showcase's settings page: Save, with what the save came to or
// that the saved showcase is still loading; and, after a first load that failed, why
// Save is off with Retry.
import QtQuick
import "../controls"

Column {
    id: page

    // The showcase settings (ShowcaseSettings) that load and save.
    required property var showcase

    spacing: Theme.spacing

    // A first load that failed leaves Save off: the page says so and loads again when asked.
    Row {
        visible: page.showcase.loadFailed
        spacing: Theme.spacing
        ErrorText {
            objectName: "showcaseLoadError"
            anchors.verticalCenter: parent.verticalCenter
            text: page.showcase.loadFailed ? qsTr("Your saved showcase could not be loaded.") : ""
        }
        VButton {
            objectName: "retryShowcaseLoadButton"
            text: qsTr("Retry")
            Accessible.name: qsTr("Load the saved showcase again")
            onClicked: if (page.showcase.profile) page.showcase.profile.requestProfileShowcasePreferences()
        }
    }
    Row {
        spacing: Theme.spacing
        VButton {
            objectName: "saveShowcaseButton"
            primary: true
            text: qsTr("Save showcase")
            enabled: page.showcase.loaded
            onClicked: page.showcase.save()
        }
        VLabel {
            objectName: "showcaseSaveStatus"
            anchors.verticalCenter: parent.verticalCenter
            text: page.showcase.status !== "" || page.showcase.loaded || page.showcase.loadFailed
                  ? page.showcase.status : qsTr("Your saved showcase is loading; it can be saved once it has.")
            color: Theme.mutedText
        }
    }
}
