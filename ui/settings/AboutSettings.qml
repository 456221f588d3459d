// About: the program's version, the commit it was built from, the backend's and the
// node's versions, and a check for a newer release. `about` is the about module's
// view. Only an https address of a release is offered as a link.
import QtQuick
import "../controls"

Column {
    id: section
    objectName: "aboutSettings"

    property var about: null

    // The last check's answer: "" before any, else "none" or "available".
    property string checkResult: ""
    property string newVersion: ""
    property string newVersionUrl: ""

    spacing: Theme.spacing

    Connections {
        target: section.about
        function onAppVersionFetched(available, version, url) {
            section.checkResult = available ? "available" : "none"
            section.newVersion = version
            section.newVersionUrl = url.startsWith("https://") ? url : ""
        }
    }

    SettingsHeading {
        width: parent.width
        text: qsTr("About")
    }
    Grid {
        columns: 2
        columnSpacing: 2 * Theme.spacing
        rowSpacing: Theme.spacing
        VLabel { text: qsTr("Version") }
        VLabel {
            objectName: "appVersionText"
            text: section.about ? section.about.getCurrentVersion() : ""
        }
        VLabel { text: qsTr("Commit") }
        VLabel {
            objectName: "gitCommitText"
            font.family: "monospace"
            text: section.about ? section.about.getGitCommit() : ""
        }
        VLabel { text: qsTr("Backend") }
        VLabel {
            objectName: "backendVersionText"
            text: section.about ? section.about.getVeltrixdVersion() : ""
        }
        VLabel { text: qsTr("Node") }
        VLabel {
            objectName: "nodeVersionText"
            text: section.about ? section.about.nodeVersion() : ""
        }
    }
    Row {
        spacing: Theme.spacing
        VButton {
            objectName: "checkForUpdatesButton"
            // A check that gets no answer keeps fetching: the button stays usable for
            // another one.
            enabled: !!section.about
            text: section.about && section.about.fetching ? qsTr("Checking…") : qsTr("Check for updates")
            onClicked: {
                section.checkResult = ""
                section.about.checkForUpdates()
            }
        }
        VLabel {
            objectName: "updateCheckText"
            anchors.verticalCenter: parent.verticalCenter
            text: section.checkResult === "none" ? qsTr("no update")
                  : section.checkResult === "available" ? qsTr("Version %1 is available.").arg(section.newVersion)
                  : ""
        }
        VButton {
            objectName: "openReleaseButton"
            compact: true
            visible: section.checkResult === "available" && section.newVersionUrl !== ""
            text: qsTr("Download")
            onClicked: Qt.openUrlExternally(section.newVersionUrl)
        }
    }
}
