// The Market section: one page of the market leaderboard with each currency's rank,
// name, price, 24 h change, market cap and volume, the leaderboard's size and the page
// shown. The first page is asked for when the section shows and the live prices end
// when it is left. PageUp and PageDown turn the pages; Tab walks the controls.
import QtQuick
import QtQuick.Controls.Basic
import Veltrix.Chat
import "../controls"

FocusScope {
    id: root

    // The market section's view (QML: marketSection).
    required property var marketSection
    // Whether the section is the one on screen.
    property bool shown: false

    readonly property int currentPage: marketSection ? marketSection.currentPage : -1
    readonly property int totalCount: marketSection ? marketSection.totalMarketLeaderboardModelCount : 0
    readonly property bool loading: marketSection ? marketSection.marketLeaderboardLoading : false
    readonly property string error: marketSection ? marketSection.marketLeaderboardError : ""
    // The page size and sort order of the request; the page's ranks follow the former.
    property int pageSize: 25
    property int sortOrder: 0
    readonly property int pageCount: Math.max(1, Math.ceil(totalCount / pageSize))
    readonly property int shownPage: currentPage > 0 ? currentPage : 1

    function requestPage(page) {
        if (!marketSection) return
        marketSection.requestMarketTokenPage(page, pageSize, sortOrder)
    }
    function previousPage() { if (shownPage > 1) requestPage(shownPage - 1) }
    function nextPage() { if (shownPage < pageCount) requestPage(shownPage + 1) }

    // Only https and local files are shown as images; anything else shows none.
    function safeImage(url) {
        return /^(https|file):\/\//i.test(url) ? url : ""
    }
    // The sign of the page's currency ("$"), as the wallet writes its amounts.
    readonly property string currencySymbol: marketSection ? marketSection.currencySymbol : ""
    function money(value, decimals) {
        return WalletText.moneyOf(value, currencySymbol, decimals, false)
    }
    // Prices under a unit keep the digits that tell them apart.
    function price(value) {
        const v = Math.abs(value)
        return money(value, v >= 1 || v === 0 ? 2 : v >= 0.01 ? 4 : 6)
    }
    function compact(value) {
        const v = Math.abs(value)
        if (v >= 1e12) return money(value / 1e12, 2) + " T"
        if (v >= 1e9) return money(value / 1e9, 2) + " B"
        if (v >= 1e6) return money(value / 1e6, 2) + " M"
        return money(value, 0)
    }
    function change(value) {
        return WalletText.change(value)
    }

    // Whether the first page was asked for since the section showed: the creation of a
    // shown view runs both handlers below, and the page is asked for once.
    property bool following: false
    function followShown() {
        if (!marketSection || shown === following) return
        following = shown
        if (shown) requestPage(1)
        else marketSection.unsubscribeFromUpdates()
    }
    onShownChanged: followShown()
    Component.onCompleted: followShown()

    Keys.onPressed: function(event) {
        if (event.key === Qt.Key_PageDown) {
            nextPage()
            event.accepted = true
        } else if (event.key === Qt.Key_PageUp) {
            previousPage()
            event.accepted = true
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Column {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.padding
        spacing: Theme.spacing

        Row {
            spacing: Theme.spacing
            VLabel {
                id: title
                objectName: "marketTitle"
                text: "Market"
                font.pixelSize: Theme.headingSize
                font.bold: true
                wrapMode: Text.NoWrap
                Accessible.role: Accessible.Heading
            }
            VLabel {
                objectName: "marketTotalCount"
                anchors.baseline: title.baseline
                visible: root.totalCount > 0
                text: root.totalCount === 1 ? "1 currency" : root.totalCount + " currencies"
                color: Theme.mutedText
                wrapMode: Text.NoWrap
            }
            VLabel {
                objectName: "marketLoadingMark"
                anchors.baseline: title.baseline
                visible: root.loading
                text: "Loading…"
                color: Theme.mutedText
                wrapMode: Text.NoWrap
                Accessible.role: Accessible.Indicator
            }
        }

        Row {
            spacing: Theme.spacing * 2
            SettingChoice {
                id: sortChoice
                objectName: "marketSortChoice"
                width: 340
                text: "Sort by"
                choices: [{ value: 0, label: "Market cap" }, { value: 1, label: "24 h change" }]
                value: root.sortOrder
                onChosen: function(value) {
                    root.sortOrder = value
                    root.requestPage(1)
                }
            }
            SettingChoice {
                id: sizeChoice
                objectName: "marketPageSizeChoice"
                width: 300
                text: "Per page"
                choices: [{ value: 10, label: "10" }, { value: 25, label: "25" }, { value: 50, label: "50" },
                          { value: 100, label: "100" }, { value: 250, label: "250" }]
                value: root.pageSize
                onChosen: function(value) {
                    root.pageSize = value
                    root.requestPage(1)
                }
            }
        }

        Row {
            visible: root.error !== ""
            spacing: Theme.spacing
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: header.width - retryButton.width - Theme.spacing
                ErrorText {
                    objectName: "marketErrorText"
                    width: parent.width
                    text: root.error !== "" ? "The market leaderboard could not be loaded." : ""
                }
                VLabel {
                    objectName: "marketErrorDetail"
                    width: parent.width
                    text: root.error
                    color: Theme.mutedText
                    font.pixelSize: Theme.smallSize
                }
            }
            VButton {
                id: retryButton
                objectName: "marketRetryButton"
                anchors.verticalCenter: parent.verticalCenter
                compact: true
                text: "Retry"
                onClicked: root.requestPage(root.shownPage)
            }
        }

        // The column titles, aligned with the rows below.
        MarketRowLayout {
            width: header.width
            rank: "#"
            name: "Name"
            price: "Price"
            change: "24 h"
            marketCap: "Market cap"
            volume: "Volume"
            muted: true
        }
    }

    ListView {
        id: list
        objectName: "marketLeaderboardList"
        anchors.top: header.bottom
        anchors.topMargin: Theme.spacing / 2
        anchors.bottom: footer.top
        anchors.bottomMargin: Theme.spacing
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.padding
        anchors.rightMargin: Theme.padding
        clip: true
        model: root.marketSection ? root.marketSection.marketLeaderboardModel : null
        activeFocusOnTab: true
        keyNavigationEnabled: true
        highlightMoveDuration: 0
        boundsBehavior: Flickable.StopAtBounds
        Accessible.role: Accessible.List
        Accessible.name: "Market leaderboard"
        ScrollBar.vertical: ScrollBar {}

        delegate: Rectangle {
            id: row
            required property int index
            required property string key
            required property string name
            required property string symbol
            required property string image
            required property double currentPrice
            required property double marketCap
            required property double totalVolume
            required property double priceChangePercentage24h

            readonly property int rank: (root.shownPage - 1) * root.pageSize + index + 1
            objectName: "marketRow" + index
            width: ListView.view.width
            height: 48
            color: ListView.isCurrentItem && list.activeFocus ? Qt.lighter(Theme.accent, 1.9) : Theme.surface
            border.width: ListView.isCurrentItem && list.activeFocus ? 2 : 0
            border.color: Theme.focus
            Accessible.role: Accessible.ListItem

            // A thin line between rows.
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: Theme.border
                visible: row.index < list.count - 1
            }
            Accessible.name: "#" + rank + " " + name + " " + symbol + ", price " + root.price(currentPrice)
                             + ", 24 h " + root.change(priceChangePercentage24h)

            Image {
                x: 52
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                sourceSize.width: 24
                sourceSize.height: 24
                source: root.safeImage(row.image)
                visible: status === Image.Ready
                asynchronous: true
                fillMode: Image.PreserveAspectFit
            }
            MarketRowLayout {
                objectName: "marketLine" + row.index
                anchors.fill: parent
                rank: String(row.rank)
                name: row.name
                symbol: row.symbol
                price: root.price(row.currentPrice)
                change: root.change(row.priceChangePercentage24h)
                changeColor: row.priceChangePercentage24h < 0 ? Theme.danger : "#1e8a4c"
                marketCap: root.compact(row.marketCap)
                volume: root.compact(row.totalVolume)
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    list.currentIndex = row.index
                    list.forceActiveFocus()
                }
            }
        }

        VLabel {
            anchors.centerIn: parent
            visible: list.count === 0 && !root.loading && root.error === ""
            text: "No market data yet"
            color: Theme.mutedText
        }
    }

    Row {
        id: footer
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: Theme.padding
        spacing: Theme.spacing
        VButton {
            objectName: "marketPreviousButton"
            compact: true
            text: "Previous"
            enabled: root.shownPage > 1
            onClicked: root.previousPage()
        }
        VLabel {
            objectName: "marketPageLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: "Page " + root.shownPage + " of " + root.pageCount
            wrapMode: Text.NoWrap
        }
        VButton {
            objectName: "marketNextButton"
            compact: true
            text: "Next"
            enabled: root.shownPage < root.pageCount
            onClicked: root.nextPage()
        }
    }
}
