// Advanced settings: the messaging fleet and the light client (a change of either
// quits Veltrix after a question, and takes effect at the next start), debug
// logging, the proxy switch (lasting until Veltrix quits), the community history
// archive protocol, the log files (how many are kept, their size, clearing those of
// earlier runs), storage statistics and the section switches. `advanced` is the
// advanced module's view; every value shown is read from it.
import QtQuick
import QtQuick.Templates as T
import "../controls"

Column {
    id: section
    objectName: "advancedSettings"

    property var advanced: null

    // What the question before quitting is about: "fleet" or "lightClient".
    property string pendingChange: ""
    property var pendingValue: null
    // The last clean-up's outcome and the last statistics, as shown.
    property string cleanupText: ""
    property string statsText: ""
    property string statsSnapshot: ""
    property string statsError: ""
    property string statsProgress: ""

    spacing: Theme.spacing

    function formatBytes(bytes) {
        const units = [qsTr("bytes"), "KB", "MB", "GB"]
        let value = bytes
        let unit = 0
        while (value >= 1024 && unit < units.length - 1) {
            value /= 1024
            ++unit
        }
        return (unit === 0 ? Math.round(value) : value.toFixed(1)) + " " + units[unit]
    }
    // The statistics' sizes as lines: the database's, then each table's rows.
    function statsSummary(data) {
        let parsed = null
        try { parsed = JSON.parse(data) } catch (e) { return "" }
        if (!parsed || typeof parsed !== "object") return ""
        const lines = []
        if (typeof parsed.databaseBytes === "number")
            lines.push(qsTr("Database: %1").arg(formatBytes(parsed.databaseBytes)))
        if (Array.isArray(parsed.tables))
            for (const table of parsed.tables)
                if (table && typeof table.name === "string" && typeof table.rows === "number")
                    lines.push(qsTr("%1: %2 rows").arg(table.name).arg(table.rows))
        return lines.join("\n")
    }
    function askToQuit(change, value) {
        pendingChange = change
        pendingValue = value
        quitQuestion.open()
    }

    Connections {
        target: section.advanced
        function onOldLogsCleanupFinished(deletedCount, failedCount, error) {
            section.cleanupText = error !== ""
                ? qsTr("The old logs could not be cleared: %1").arg(error)
                : qsTr("%1 old log files deleted, %2 could not be deleted.").arg(deletedCount).arg(failedCount)
        }
        function onStorageStatsProgress(step, total) {
            section.statsProgress = qsTr("Collecting… %1 of %2").arg(step).arg(total)
        }
        function onStorageStatsFinished(data, snapshotPath, error) {
            section.statsProgress = ""
            section.statsError = error
            if (data !== "") {
                section.statsText = section.statsSummary(data)
                section.statsSnapshot = snapshotPath
            }
        }
    }

    SettingsHeading {
        width: parent.width
        text: qsTr("Advanced")
    }

    // --- messaging ---
    VLabel {
        width: parent.width
        font.bold: true
        text: qsTr("Messaging network")
    }
    SettingChoice {
        objectName: "fleetSetting"
        width: parent.width
        enabled: !!section.advanced
        text: qsTr("Fleet")
        choices: section.advanced
                 ? section.advanced.knownFleets().map(function(name) { return { value: name, label: name } })
                 : []
        value: section.advanced ? section.advanced.fleet : ""
        onChosen: function(value) {
            if (value !== section.advanced.fleet) section.askToQuit("fleet", value)
        }
    }
    SettingSwitch {
        objectName: "lightClientSwitch"
        width: parent.width
        enabled: !!section.advanced
        text: qsTr("Light client")
        value: !!section.advanced && section.advanced.zephelV2LightClientEnabled
        onChangeRequested: function(value) { section.askToQuit("lightClient", value) }
    }
    SettingSwitch {
        objectName: "brevikProxySwitch"
        width: parent.width
        enabled: !!section.advanced
        text: qsTr("Brevik proxy (until Veltrix quits)")
        value: !!section.advanced && section.advanced.isBrevikProxyEnabled
        onChangeRequested: section.advanced.toggleBrevikProxy()
    }
    VLabel {
        width: parent.width
        color: Theme.mutedText
        font.pixelSize: Theme.smallSize
        text: qsTr("The proxy switch is not kept: at the next start Veltrix uses the stored setting again.")
    }
    SettingChoice {
        objectName: "archiveModeSetting"
        width: parent.width
        enabled: !!section.advanced
        text: qsTr("Community history archives")
        choices: [
            { value: 0, label: qsTr("None") },
            { value: 1, label: qsTr("Orvane storage") },
            { value: 2, label: qsTr("Torrent") }
        ]
        value: section.advanced ? section.advanced.archiveProtocolMode : 0
        onChosen: function(value) { section.advanced.setCommunityHistoryArchiveProtocolMode(value) }
    }

    // --- logs ---
    VLabel {
        width: parent.width
        font.bold: true
        text: qsTr("Logs")
    }
    SettingSwitch {
        objectName: "debugLoggingSwitch"
        width: parent.width
        enabled: !!section.advanced && !section.advanced.isRuntimeLogLevelSet
        text: qsTr("Debug logging")
        value: !!section.advanced && section.advanced.isDebugEnabled
        onChangeRequested: section.advanced.toggleDebug()
    }
    Row {
        spacing: Theme.spacing
        VLabel {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Log files kept per kind (1 to 50)")
        }
        VTextField {
            id: backupsField
            objectName: "logBackupsField"
            width: 80
            enabled: !!section.advanced
            label: qsTr("Log files kept per kind")
            validator: IntValidator { bottom: -99999; top: 99999 }
            text: section.advanced ? String(section.advanced.logMaxBackups) : ""
            onAccepted: applyBackups.clicked()
        }
        VButton {
            id: applyBackups
            objectName: "applyLogBackupsButton"
            compact: true
            enabled: !!section.advanced && backupsField.text !== ""
            text: qsTr("Apply")
            onClicked: {
                section.advanced.setMaxLogBackups(parseInt(backupsField.text, 10))
                // Shows the value kept, also when it was brought into range.
                backupsField.text = String(section.advanced.logMaxBackups)
            }
        }
    }
    Row {
        spacing: Theme.spacing
        VLabel {
            objectName: "logsSizeText"
            anchors.verticalCenter: parent.verticalCenter
            text: section.advanced ? qsTr("Log files: %1").arg(section.formatBytes(section.advanced.logsFolderSizeBytes)) : ""
        }
        VButton {
            objectName: "refreshLogsSizeButton"
            compact: true
            enabled: !!section.advanced
            text: qsTr("Refresh")
            onClicked: section.advanced.refreshLogsFolderSize()
        }
        VButton {
            objectName: "clearOldLogsButton"
            compact: true
            enabled: !!section.advanced && !section.advanced.isClearingOldLogs
            text: section.advanced && section.advanced.isClearingOldLogs ? qsTr("Clearing…") : qsTr("Clear old logs")
            onClicked: {
                section.cleanupText = ""
                section.advanced.clearOldLogs()
            }
        }
    }
    VLabel {
        objectName: "logsFolderText"
        width: parent.width
        color: Theme.mutedText
        font.pixelSize: Theme.smallSize
        text: section.advanced ? qsTr("Folder: %1").arg(section.advanced.logDir()) : ""
    }
    VLabel {
        objectName: "oldLogsCleanupText"
        width: parent.width
        visible: text !== ""
        text: section.cleanupText
    }

    // --- storage ---
    VLabel {
        width: parent.width
        font.bold: true
        text: qsTr("Storage")
    }
    Row {
        spacing: Theme.spacing
        VButton {
            objectName: "collectStorageStatsButton"
            enabled: !!section.advanced && !section.advanced.isCollectingStorageStats
            text: section.advanced && section.advanced.isCollectingStorageStats
                  ? qsTr("Collecting…") : qsTr("Collect storage statistics")
            onClicked: section.advanced.collectStorageStats()
        }
        VLabel {
            anchors.verticalCenter: parent.verticalCenter
            visible: text !== ""
            text: section.statsProgress
        }
    }
    VLabel {
        objectName: "storageStatsText"
        width: parent.width
        visible: text !== ""
        font.family: "monospace"
        text: section.statsText
    }
    VLabel {
        objectName: "storageStatsSnapshotText"
        width: parent.width
        visible: section.statsSnapshot !== ""
        color: Theme.mutedText
        font.pixelSize: Theme.smallSize
        text: qsTr("Saved as %1").arg(section.statsSnapshot)
    }
    ErrorText {
        objectName: "storageStatsErrorText"
        width: parent.width
        visible: text !== ""
        text: section.statsError
    }

    // --- sections ---
    VLabel {
        width: parent.width
        font.bold: true
        text: qsTr("Sections")
    }
    Flow {
        width: parent.width
        spacing: Theme.spacing
        VButton {
            objectName: "toggleWalletSectionButton"
            compact: true
            enabled: !!section.advanced
            text: qsTr("Wallet")
            onClicked: section.advanced.toggleWalletSection()
        }
        VButton {
            objectName: "toggleBrowserSectionButton"
            compact: true
            enabled: !!section.advanced
            text: qsTr("Browser")
            onClicked: section.advanced.toggleBrowserSection()
        }
        VButton {
            objectName: "toggleCommunitySectionButton"
            compact: true
            enabled: !!section.advanced
            text: qsTr("Communities")
            onClicked: section.advanced.toggleCommunitySection()
        }
        VButton {
            objectName: "toggleCommunitiesPortalSectionButton"
            compact: true
            enabled: !!section.advanced
            text: qsTr("Communities portal")
            onClicked: section.advanced.toggleCommunitiesPortalSection()
        }
    }
    VLabel {
        width: parent.width
        color: Theme.mutedText
        font.pixelSize: Theme.smallSize
        text: qsTr("Each button shows or hides its section.")
    }

    ConfirmDialog {
        id: quitQuestion
        objectName: "quitQuestionDialog"
        // Centred in the window, not on this long page, which may have scrolled.
        parent: T.Overlay.overlay
        title: section.pendingChange === "fleet" ? qsTr("Change fleet") : qsTr("Change light client")
        question: qsTr("Veltrix quits to apply this change. Start it again to go on.")
        confirmText: qsTr("Change and quit")
        questionName: "quitQuestionText"
        confirmName: "confirmQuitChange"
        cancelName: "cancelQuitChange"
        onConfirmed: {
            if (section.pendingChange === "fleet") section.advanced.setFleet(section.pendingValue)
            else if (section.pendingChange === "lightClient")
                section.advanced.setZephelV2LightClientEnabled(section.pendingValue)
        }
        onClosed: section.pendingChange = ""
    }
}
