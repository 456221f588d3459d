// The choices of the activity filter, in one row: type, status, period, asset and the
// collectibles of the accounts' activity (as its controller lists them, "More
// collectibles" for the next page). As many as fit stand as buttons, the rest in order
// in the Filters menu at the row's end, which is filled while one of them narrows the
// list. Each applies at once through the view's applyFilter; a kind or a status stands
// for every code that reads as it does. Names of collectibles come from others: plain text.
import QtQuick
import Veltrix.Chat
import "../controls"

Item {
    id: chips

    // The ActivityView whose filter these set.
    required property var view
    readonly property var collectibles: view.controller ? view.controller.collectiblesModel : null

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    NetworkNames { id: networkNames; networks: chips.view.networks }

    // The entries of a group of choices, in their order.
    function entriesOf(made) {
        const entries = []
        for (let i = 0; i < made.count; ++i) entries.push(made.objectAt(i))
        return entries
    }
    // Each choice is an entry of the row, drawn filled while it narrows the list (the
    // first of each group, "All", narrows nothing).
    Instantiator {
        id: typeEntries
        model: [{ name: "All", label: qsTr("All types"), value: -1 },
                { name: "Send", label: qsTr("Sent"), value: ActivityType.Send },
                { name: "Receive", label: qsTr("Received"), value: ActivityType.Receive }]
        delegate: OverflowEntry {
            required property var modelData
            name: "activityFilterType" + modelData.name
            text: modelData.label
            accessibleName: qsTr("Type: %1").arg(modelData.label)
            selected: modelData.value >= 0 && chips.view.typeChoice === modelData.value
            onTriggered: { chips.view.typeChoice = modelData.value; chips.view.applyFilter() }
        }
    }
    Instantiator {
        id: statusEntries
        model: [{ name: "All", label: qsTr("Any status"), value: -1 },
                { name: "Pending", label: qsTr("Pending"), value: ActivityStatus.Pending },
                { name: "Confirmed", label: qsTr("Confirmed"), value: ActivityStatus.Complete }]
        delegate: OverflowEntry {
            required property var modelData
            name: "activityFilterStatus" + modelData.name
            text: modelData.label
            accessibleName: qsTr("Status: %1").arg(modelData.label)
            selected: modelData.value >= 0 && chips.view.statusChoice === modelData.value
            onTriggered: { chips.view.statusChoice = modelData.value; chips.view.applyFilter() }
        }
    }
    Instantiator {
        id: periodEntries
        model: [{ days: 0, label: qsTr("All time") }, { days: 7, label: qsTr("7 days") },
                { days: 30, label: qsTr("30 days") }, { days: 90, label: qsTr("90 days") }]
        delegate: OverflowEntry {
            required property var modelData
            name: "activityFilterPeriod_" + modelData.days
            text: modelData.label
            accessibleName: qsTr("Period: %1").arg(modelData.label)
            selected: modelData.days > 0 && chips.view.periodDays === modelData.days
            onTriggered: { chips.view.periodDays = modelData.days; chips.view.applyFilter() }
        }
    }
    Instantiator {
        id: assetEntries
        model: [{ name: "All", label: qsTr("All assets"), key: "" },
                { name: "EthMainnet", label: qsTr("ETH on %1").arg(networkNames.name(1)), key: "1-0x0000000000000000000000000000000000000000" },
                { name: "EthOptimism", label: qsTr("ETH on %1").arg(networkNames.name(10)), key: "10-0x0000000000000000000000000000000000000000" }]
        delegate: OverflowEntry {
            required property var modelData
            name: "activityFilterAsset" + modelData.name
            text: modelData.label
            accessibleName: qsTr("Asset: %1").arg(modelData.label)
            selected: modelData.key !== "" && chips.view.assetKey === modelData.key
            onTriggered: { chips.view.assetKey = modelData.key; chips.view.applyFilter() }
        }
    }
    OverflowEntry {
        id: collectibleAll
        name: "activityFilterCollectibleAll"
        text: qsTr("All collectibles")
        accessibleName: qsTr("Collectible: %1").arg(text)
        onTriggered: { chips.view.collectibleUid = ""; chips.view.applyFilter() }
    }
    Instantiator {
        id: collectibleEntries
        model: chips.collectibles
        delegate: OverflowEntry {
            required property int index
            // The collectible's roles (its name among them, which the entry's own name is not).
            required property var model
            readonly property string filterUid: model.chainId + "-" + model.contractAddress + "-" + model.tokenId
            name: "activityFilterCollectible_" + index
            // A collectible is named by whoever made it.
            text: ShownText.line(model.name)
            accessibleName: qsTr("Collectible: %1").arg(ShownText.line(model.name))
            selected: chips.view.collectibleUid === filterUid
            onTriggered: { chips.view.collectibleUid = filterUid; chips.view.applyFilter() }
        }
    }
    OverflowEntry {
        id: collectiblesMore
        name: "activityFilterCollectiblesMore"
        shown: !!chips.collectibles && chips.collectibles.hasMore && chips.collectibles.count > 0
        text: qsTr("More collectibles")
        onTriggered: chips.collectibles.loadMore()
    }

    OverflowRow {
        id: row
        objectName: "activityFilterChips"
        anchors.fill: parent
        choices: true
        moreText: qsTr("Filters")
        moreName: "activityFilterMore"
        entryList: chips.entriesOf(typeEntries).concat(chips.entriesOf(statusEntries), chips.entriesOf(periodEntries),
                                                       chips.entriesOf(assetEntries), [collectibleAll],
                                                       chips.entriesOf(collectibleEntries), [collectiblesMore])
    }
}
