// The names the user gave addresses (walletSectionSavedAddresses), for views that show an
// address: nameOf(address) is the saved name of the entry of the networks in use, or
// the empty text. A binding that calls it is evaluated again whenever the saved
// addresses change or the test networks are switched.
import QtQuick

QtObject {
    id: names

    readonly property var savedView: typeof walletSectionSavedAddresses !== "undefined" ? walletSectionSavedAddresses : null
    readonly property var rows: savedView ? savedView.model : null
    readonly property var networks: typeof networksModule !== "undefined" ? networksModule : null
    property int revision: 0

    function nameOf(address) {
        if (revision < 0 || !savedView || !address) return ""
        const entry = JSON.parse(savedView.getSavedAddressAsJson(address))
        return entry && typeof entry.name === "string" ? entry.name : ""
    }

    property Connections rowsWatcher: Connections {
        target: names.rows
        ignoreUnknownSignals: true
        function onDataChanged() { names.revision++ }
        function onRowsInserted() { names.revision++ }
        function onRowsRemoved() { names.revision++ }
        function onModelReset() { names.revision++ }
    }
    property Connections networksWatcher: Connections {
        target: names.networks
        ignoreUnknownSignals: true
        function onAreTestNetworksEnabledChanged() { names.revision++ }
    }
}
