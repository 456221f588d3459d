// The wallet's activity (walletSection.activityController): the selected accounts'
// transfers newest first, ten at a time with "Load more"; each row says sent or
// received, the amount in its format, the counterparty, the chain, the local time and
// the status. The filter bar narrows the list by type, status, period, asset,
// collectible (those the accounts' activity holds, as the controller lists them) and
// counterparty; "Clear filters" brings everything back. The choices stand in the title's
// row, those that do not fit behind its Filters menu. A "new activity" banner shows
// when the backend reports entries on top and scrolls there. Enter or a click on a row
// opens its details with the transaction hash and a button that copies it. Addresses
// and names come from others and are shown as plain text.
import QtQuick
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"

FocusScope {
    id: root
    objectName: "activityView"

    NetworkNames { id: networkNames; networks: root.networks }

    // The wallet section's view (QML: walletSection); none where a section gives its own
    // controller.
    property WalletSectionView walletView: null
    // The networks' view and the saved addresses' (chain names, names the user gave
    // addresses); where one is null, chains read "Chain <id>" and addresses go unnamed.
    property WalletNetworksView networks: null
    property WalletSavedAddressesView savedAddresses: null
    // The wallet's controller unless a section gives its own.
    property var controller: walletView ? walletView.activityController : null
    readonly property var entries: controller ? controller.model : null
    readonly property var status: controller ? controller.status : null
    readonly property bool loading: !!status && status.loadingData
    // The entry whose details show, or null.
    property var detailed: null
    // The filter as chosen here, sent to the controller as a whole.
    // A kind (ActivityType) whose rows show, or -1 for all; a status (ActivityStatus)
    // likewise. Each stands for every code that reads as it does.
    property int typeChoice: -1
    property int statusChoice: -1
    property int periodDays: 0       // 0: all time
    property string assetKey: ""     // "": every asset
    property string collectibleUid: "" // "": every collectible; else "<chain>-<contract>-<token id>"
    property string counterparty: ""

    // A name the user gave an address, or the empty text; rows follow its changes.
    function savedName(address) {
        return savedNames.nameOf(address)
    }
    SavedNames { id: savedNames; savedView: root.savedAddresses }
    // A collectible moves as itself, not as an amount of a token: its name once known,
    // else its token id.
    function collectibleText(entry) {
        // A collectible is named by whoever made it.
        return entry.nftName !== "" ? ShownText.line(entry.nftName) : qsTr("Collectible %1").arg(entry.tokenID)
    }
    function statusText(code) {
        const shown = WalletText.shownActivityStatus(code)
        if (shown === ActivityStatus.Failed) return qsTr("Failed")
        if (shown === ActivityStatus.Pending) return qsTr("Pending")
        return qsTr("Confirmed")
    }
    // The network's name as the rows write it, for the details too.
    function networkName(chainId) {
        return networkNames.name(chainId)
    }
    function localTime(seconds) {
        return Qt.formatDateTime(new Date(seconds * 1000), "yyyy-MM-dd hh:mm")
    }
    function counterpartyOf(entry) {
        return WalletText.isIncomingType(entry.txType) ? entry.sender : entry.recipient
    }
    function applyFilter() {
        if (!controller)
            return
        const now = Math.floor(Date.now() / 1000)
        // "All time" starts at the accounts' oldest activity.
        const oldest = status ? status.startTimestamp : 0
        controller.setFilterTime(periodDays > 0 ? Math.max(now - periodDays * 86400, oldest) : oldest, 0)
        controller.setFilterType(JSON.stringify(typeChoice >= 0 ? WalletText.activityTypesLike(typeChoice) : []))
        controller.setFilterStatus(JSON.stringify(statusChoice >= 0 ? WalletText.activityStatusesLike(statusChoice) : []))
        controller.setFilterAssets(JSON.stringify(assetKey !== "" ? [assetKey] : []), false)
        controller.setFilterCollectibles(JSON.stringify(collectibleUid !== "" ? [collectibleUid] : []))
        controller.setFilterToAddresses(JSON.stringify(counterparty !== "" ? [counterparty] : []))
        controller.updateFilter()
    }
    function clearFilters() {
        typeChoice = -1
        statusChoice = -1
        periodDays = 0
        assetKey = ""
        collectibleUid = ""
        counterparty = ""
        applyFilter()
    }

    implicitWidth: 640
    implicitHeight: 480

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacing
        spacing: Theme.spacing

        // The title, the filter's choices in one row, and Clear filters, which resets every
        // choice of these and of the bar below.
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing
            VLabel {
                objectName: "activityTitle"
                text: qsTr("Activity")
                font.pixelSize: Theme.headingSize
                Accessible.role: Accessible.Heading
            }
            ActivityFilterChips {
                Layout.fillWidth: true
                view: root
            }
            VButton {
                objectName: "activityFilterClear"
                compact: true
                text: qsTr("Clear filters")
                onClicked: root.clearFilters()
            }
        }

        ActivityFilterBar {
            id: filterBar
            Layout.fillWidth: true
            view: root
        }

        VButton {
            objectName: "activityNewBanner"
            visible: !!root.status && root.status.newDataAvailable
            Layout.fillWidth: true
            primary: true
            text: qsTr("New activity: show the latest")
            Accessible.name: qsTr("New activity: show the latest")
            onClicked: list.positionViewAtBeginning()
        }

        VLabel {
            objectName: "activityEmpty"
            visible: !!root.entries && root.entries.count === 0 && !root.loading
            text: qsTr("No activity")
            color: Theme.mutedText
        }

        ListView {
            id: list
            objectName: "activityList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 120
            clip: true
            spacing: Theme.spacing / 2
            model: root.entries
            // Rows are made as they scroll into view, none ahead of it: a row made ahead is
            // made in the background, and a filter that empties the list while one is being
            // made has the view cancel it by its old row, which it then reports as out of range.
            cacheBuffer: 0
            focus: true
            keyNavigationEnabled: true
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Activity")
            // The entry of the current row, which Enter opens.
            property var currentEntry: null
            Keys.onReturnPressed: if (currentEntry) root.detailed = currentEntry
            Keys.onEnterPressed: if (currentEntry) root.detailed = currentEntry

            delegate: Rectangle {
                id: row
                required property int index
                required property var activityEntry
                readonly property var entry: activityEntry
                readonly property string party: entry ? root.counterpartyOf(entry) : ""
                readonly property string partyName: root.savedName(party)
                function open() { root.detailed = entry }
                ListView.onIsCurrentItemChanged: if (ListView.isCurrentItem) list.currentEntry = entry
                Component.onCompleted: if (ListView.isCurrentItem) list.currentEntry = entry

                objectName: "activityRow_" + index
                width: ListView.view.width
                height: visible ? rowColumn.implicitHeight + Theme.spacing : 0
                visible: !!entry
                radius: 6
                color: ListView.isCurrentItem && list.activeFocus ? Theme.selected
                       : (entry && entry.highlight ? Theme.pendingFill : Theme.surface)
                Accessible.role: Accessible.ListItem
                Accessible.name: entry ? (typeText.text + " " + amountText.text + " " + statusLabel.text) : ""

                ColumnLayout {
                    id: rowColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: Theme.spacing / 2
                    spacing: 2
                    RowLayout {
                        Layout.fillWidth: true
                        VLabel {
                            id: typeText
                            objectName: "activityRowType_" + row.index
                            text: row.entry && WalletText.isIncomingType(row.entry.txType) ? qsTr("Received") : qsTr("Sent")
                            font.bold: true
                        }
                        VLabel {
                            id: amountText
                            objectName: "activityRowAmount_" + row.index
                            text: !row.entry ? "" : row.entry.isNFT ? root.collectibleText(row.entry)
                                                                    : WalletText.money(row.entry.amountCurrency)
                        }
                        Item { Layout.fillWidth: true }
                        VLabel {
                            id: statusLabel
                            objectName: "activityRowStatus_" + row.index
                            text: row.entry ? root.statusText(row.entry.status) : ""
                            color: row.entry && WalletText.shownActivityStatus(row.entry.status) === ActivityStatus.Pending
                                   ? Theme.warning : Theme.mutedText
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        VLabel {
                            objectName: "activityRowCounterparty_" + row.index
                            // Where the row is narrow a saved name is cut at its end, an
                            // address in its middle (both ends readable); the accessible
                            // name holds it whole.
                            property bool elideOk: true
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            wrapMode: Text.NoWrap
                            elide: row.partyName !== "" ? Text.ElideRight : Text.ElideMiddle
                            text: (row.entry && WalletText.isIncomingType(row.entry.txType) ? qsTr("From ") : qsTr("To "))
                                  + (row.partyName !== "" ? row.partyName : SendForm.shownAddress(row.party))
                        }
                        VLabel {
                            objectName: "activityRowChain_" + row.index
                            text: row.entry ? root.networkName(row.entry.chainId) : ""
                            color: Theme.mutedText
                        }
                        VLabel {
                            objectName: "activityRowTime_" + row.index
                            text: row.entry ? root.localTime(row.entry.timestamp) : ""
                            color: Theme.mutedText
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: { list.currentIndex = row.index; list.forceActiveFocus(); row.open() }
                }
            }

            // At the end of the list, for the next page.
            footer: Item {
                width: ListView.view.width
                height: loadMore.visible ? loadMore.implicitHeight + Theme.spacing : 0
                VButton {
                    id: loadMore
                    objectName: "activityLoadMore"
                    anchors.centerIn: parent
                    visible: !!root.entries && root.entries.hasMore && root.entries.count > 0
                    enabled: !root.loading
                    text: qsTr("Load more")
                    onClicked: root.controller.loadMoreItems()
                }
            }
        }
    }

    // The details of one entry, over the list; Escape or Close returns.
    ActivityDetails {
        anchors.fill: parent
        view: root
    }
    onDetailedChanged: if (!detailed) list.forceActiveFocus()
}
