// The assets of the selected account, or of all accounts (walletSectionAssetsView): a row
// per token group with its logo, name, balance, value in the display currency and change
// over 24 hours. Community tokens come last, and small balances stay out when the user
// hides them below the threshold; the module decides which rows show. The list sorts by
// name, balance or value, each way. Up and Down walk the rows; Enter or a click opens
// the row's market details (price and 24 h change) below the list, and Escape closes
// them. Names are shown as plain text; a logo loads only from an https or file URL.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"

FocusScope {
    id: root
    objectName: "assetsView"

    // The assets' view (QML: walletSectionAssetsView) and the wallet section's.
    required property WalletAssetsView assetsView
    required property WalletSectionView walletView
    readonly property var assets: assetsView ? assetsView.assetsModel : null
    readonly property string currency: walletView ? walletView.currentCurrency : "USD"
    // The sort as the model takes it: a role name and a Qt.SortOrder.
    property string sortRole: "marketBalance"
    property int sortOrder: Qt.DescendingOrder
    // The key of the row whose market details show ("" for none), and those details as
    // the row last gave them: {key, name, price, change, available, loading}, or null
    // while no row of that key is shown.
    property string selectedKey: ""
    property var details: null

    function sortBy(roleName) {
        if (roleName === sortRole)
            sortOrder = sortOrder === Qt.DescendingOrder ? Qt.AscendingOrder : Qt.DescendingOrder
        else {
            sortRole = roleName
            sortOrder = roleName === "name" ? Qt.AscendingOrder : Qt.DescendingOrder
        }
        if (assetsView)
            assetsView.sortBy(sortRole, sortOrder)
    }
    // An amount in the format the section gives for its key.
    function formatted(amount, key) {
        return walletView ? WalletText.money(JSON.parse(walletView.getCurrencyAmount(amount, key))) : ""
    }
    function change(pct) {
        return WalletText.change(pct)
    }
    // Only pictures the program may show: https from the web, or local files.
    function safeLogo(url) {
        return /^(https:\/\/[^\s\/@]+|file:\/\/)/i.test(url) ? url : ""
    }

    Component.onCompleted: {
        if (assetsView)
            assetsView.sortBy(sortRole, sortOrder)
    }

    implicitWidth: 640
    implicitHeight: 480
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Assets")

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing / 2

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing / 2
            VLabel {
                objectName: "assetsTitle"
                Layout.fillWidth: true
                text: qsTr("Assets")
                font.bold: true
                Accessible.role: Accessible.Heading
            }
            VLabel {
                text: qsTr("Sort by")
                color: Theme.mutedText
                font.pixelSize: Theme.smallSize
            }
            Repeater {
                model: [{ role: "name", label: qsTr("Name") }, { role: "balance", label: qsTr("Balance") },
                        { role: "marketBalance", label: qsTr("Value") }]
                delegate: VButton {
                    required property var modelData
                    objectName: "assetsSort_" + modelData.role
                    compact: true
                    primary: root.sortRole === modelData.role
                    text: modelData.label + (root.sortRole === modelData.role ? (root.sortOrder === Qt.DescendingOrder ? " ↓" : " ↑") : "")
                    Accessible.name: qsTr("Sort by %1").arg(modelData.label)
                    onClicked: root.sortBy(modelData.role)
                }
            }
        }

        VLabel {
            objectName: "assetsEmpty"
            visible: rows.count === 0
            text: qsTr("No assets to show")
            color: Theme.mutedText
        }

        ListView {
            id: rows
            objectName: "assetsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Theme.spacing / 2
            focus: true
            activeFocusOnTab: true
            keyNavigationEnabled: true
            currentIndex: -1
            model: root.assets
            section.property: "isCommunity"
            section.criteria: ViewSection.FullString
            section.delegate: VLabel {
                required property string section
                objectName: "assetsSection_" + (section === "" ? "tokens" : section)
                visible: section !== ""
                height: visible ? implicitHeight + Theme.spacing / 2 : 0
                text: qsTr("Community tokens")
                color: Theme.mutedText
                font.pixelSize: Theme.smallSize
            }
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Assets")
            Keys.onReturnPressed: select()
            Keys.onEnterPressed: select()
            Keys.onEscapePressed: event => {
                event.accepted = root.selectedKey !== ""
                root.selectedKey = ""
            }
            // The key of the current row, which each row reports as it becomes current.
            property string currentKey: ""
            function select() {
                if (currentIndex >= 0)
                    root.selectedKey = currentKey
            }

            delegate: Rectangle {
                id: row
                required property int index
                required property string key
                required property string name
                required property string symbol
                required property string logoUri
                required property real balance
                required property bool balanceLoading
                required property real marketBalance
                required property real marketChangePct24hour
                required property real marketPrice
                required property bool marketDetailsAvailable
                required property bool marketDetailsLoading
                required property string communityName

                readonly property bool current: ListView.isCurrentItem
                readonly property bool selected: root.selectedKey === key
                // What the details pane shows of this row while it is the selected one.
                readonly property var marketDetails: ({
                    key: key, name: name, price: marketPrice, change: marketChangePct24hour,
                    available: marketDetailsAvailable, loading: marketDetailsLoading
                })
                function report() {
                    if (selected)
                        root.details = marketDetails
                }
                onCurrentChanged: if (current) rows.currentKey = key
                onSelectedChanged: report()
                onMarketDetailsChanged: report()
                Component.onCompleted: {
                    if (current)
                        rows.currentKey = key
                    report()
                }
                Component.onDestruction: if (selected && root.details && root.details.key === key) root.details = null

                objectName: "assetRow_" + key
                width: ListView.view.width
                height: content.implicitHeight + 2 * Theme.spacing
                radius: Theme.radius
                color: selected ? Theme.selected : Theme.surface
                border.color: current && rows.activeFocus ? Theme.focus : Theme.border
                border.width: current && rows.activeFocus ? 2 : 1
                Accessible.role: Accessible.ListItem
                Accessible.name: ShownText.line(name) + ", " + balanceText.text + ", " + valueText.text

                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        rows.currentIndex = row.index
                        rows.forceActiveFocus()
                        root.selectedKey = row.key
                    }
                }

                RowLayout {
                    id: content
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.margins: Theme.spacing
                    spacing: Theme.spacing

                    Rectangle {
                        objectName: "assetLogo_" + row.key
                        implicitWidth: 32
                        implicitHeight: 32
                        radius: 16
                        color: Theme.infoFill
                        Accessible.ignored: true
                        Image {
                            id: logo
                            anchors.fill: parent
                            source: root.safeLogo(row.logoUri)
                            fillMode: Image.PreserveAspectFit
                            asynchronous: true
                            visible: status === Image.Ready
                        }
                        Text {
                            anchors.centerIn: parent
                            visible: !logo.visible
                            text: row.symbol.substring(0, 1)
                            textFormat: Text.PlainText
                            color: Theme.mutedText
                            font.bold: true
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        VLabel {
                            objectName: "assetName_" + row.key
                            Layout.fillWidth: true
                            // A token is named by whoever made it (a community, for its own).
                            text: ShownText.line(row.name)
                            font.bold: true
                            wrapMode: Text.NoWrap
                            elide: Text.ElideRight
                        }
                        VLabel {
                            id: balanceText
                            objectName: "assetBalance_" + row.key
                            text: row.balanceLoading ? qsTr("%1 (not updated)").arg(root.formatted(row.balance, row.symbol))
                                                     : root.formatted(row.balance, row.symbol)
                            color: Theme.mutedText
                            font.pixelSize: Theme.smallSize
                            wrapMode: Text.NoWrap
                        }
                        VLabel {
                            objectName: "assetCommunity_" + row.key
                            visible: row.communityName !== ""
                            text: ShownText.line(row.communityName)
                            color: Theme.mutedText
                            font.pixelSize: Theme.smallSize
                            wrapMode: Text.NoWrap
                            elide: Text.ElideRight
                        }
                    }
                    ColumnLayout {
                        spacing: 2
                        VLabel {
                            id: valueText
                            objectName: "assetValue_" + row.key
                            Layout.alignment: Qt.AlignRight
                            text: root.formatted(row.marketBalance, root.currency)
                            wrapMode: Text.NoWrap
                        }
                        VLabel {
                            objectName: "assetChange_" + row.key
                            Layout.alignment: Qt.AlignRight
                            text: root.change(row.marketChangePct24hour)
                            color: row.marketChangePct24hour < 0 ? Theme.danger
                                 : row.marketChangePct24hour > 0 ? Theme.success : Theme.mutedText
                            font.pixelSize: Theme.smallSize
                            wrapMode: Text.NoWrap
                        }
                    }
                }
            }
        }

        // The selected row's market details; community tokens have none.
        Rectangle {
            id: detailsPane
            objectName: "assetDetailsPane"

            readonly property var shownRow: root.details && root.details.key === root.selectedKey ? root.details : null

            visible: shownRow !== null
            Layout.fillWidth: true
            implicitHeight: detailsColumn.implicitHeight + 2 * Theme.spacing
            radius: Theme.radius
            color: Theme.surface
            border.color: Theme.border
            Accessible.role: Accessible.Grouping
            Accessible.name: qsTr("Market details")

            ColumnLayout {
                id: detailsColumn
                anchors.fill: parent
                anchors.margins: Theme.spacing
                spacing: Theme.spacing / 2
                VLabel {
                    objectName: "assetDetailsTitle"
                    text: detailsPane.shownRow ? ShownText.line(detailsPane.shownRow.name) : ""
                    font.bold: true
                    wrapMode: Text.NoWrap
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                VLabel {
                    objectName: "assetDetailsPrice"
                    text: {
                        const r = detailsPane.shownRow
                        if (!r)
                            return ""
                        if (!r.available)
                            return qsTr("No market data for community tokens")
                        if (r.loading && r.price === 0)
                            return qsTr("Loading market data")
                        return qsTr("Price %1").arg(root.formatted(r.price, root.currency))
                    }
                }
                VLabel {
                    objectName: "assetDetailsChange"
                    visible: !!detailsPane.shownRow && detailsPane.shownRow.available
                    text: detailsPane.shownRow ? qsTr("24 h %1").arg(root.change(detailsPane.shownRow.change)) : ""
                }
            }
        }
    }
}
