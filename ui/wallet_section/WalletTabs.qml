// The Wallet's tabs, one per page of the section's body; a page whose view is not loaded
// has no tab. They stand in one row: those that do not fit the window wait in its More
// menu, in their order.
import QtQuick
import "../controls"

OverflowRow {
    id: tabs
    objectName: "walletTabs"

    // The page shown, by its number (WalletPageBody.showing), and the pages offered.
    required property int showing
    property bool hasTokens: false
    property bool hasSend: false
    property bool hasCollectibles: false
    property bool hasActivity: false
    property bool hasSavedAddresses: false
    property bool hasFollowing: false
    property bool hasDapps: false
    property bool hasBuy: false

    signal showRequested(int page)

    tabs: true
    moreAccessibleName: qsTr("More tabs")

    OverflowEntry {
        name: "walletTabAccounts"
        text: qsTr("Accounts")
        selected: tabs.showing === 0
        onTriggered: tabs.showRequested(0)
    }
    OverflowEntry {
        name: "walletTabNetworks"
        text: qsTr("Networks")
        selected: tabs.showing === 1
        onTriggered: tabs.showRequested(1)
    }
    OverflowEntry {
        name: "walletTabAssets"
        text: qsTr("Assets")
        selected: tabs.showing === 2
        onTriggered: tabs.showRequested(2)
    }
    OverflowEntry {
        name: "walletTabTokens"
        shown: tabs.hasTokens
        text: qsTr("Tokens")
        selected: tabs.showing === 3
        onTriggered: tabs.showRequested(3)
    }
    OverflowEntry {
        name: "walletTabTokenSettings"
        shown: tabs.hasTokens
        text: qsTr("Token settings")
        selected: tabs.showing === 4
        onTriggered: tabs.showRequested(4)
    }
    OverflowEntry {
        name: "walletTabSend"
        shown: tabs.hasSend
        text: qsTr("Send")
        selected: tabs.showing === 5
        onTriggered: tabs.showRequested(5)
    }
    OverflowEntry {
        name: "walletTabCollectibles"
        shown: tabs.hasCollectibles
        text: qsTr("Collectibles")
        selected: tabs.showing === 6
        onTriggered: tabs.showRequested(6)
    }
    OverflowEntry {
        name: "walletTabActivity"
        shown: tabs.hasActivity
        text: qsTr("Activity")
        selected: tabs.showing === 7
        onTriggered: tabs.showRequested(7)
    }
    OverflowEntry {
        name: "walletTabSavedAddresses"
        shown: tabs.hasSavedAddresses
        text: qsTr("Saved addresses")
        selected: tabs.showing === 8
        onTriggered: tabs.showRequested(8)
    }
    OverflowEntry {
        name: "walletTabFollowing"
        shown: tabs.hasFollowing
        text: qsTr("Following")
        selected: tabs.showing === 9
        onTriggered: tabs.showRequested(9)
    }
    OverflowEntry {
        name: "walletTabDapps"
        shown: tabs.hasDapps
        text: qsTr("Dapps")
        selected: tabs.showing === 11
        onTriggered: tabs.showRequested(11)
    }
    OverflowEntry {
        name: "walletTabBuy"
        shown: tabs.hasBuy
        text: qsTr("Buy")
        selected: tabs.showing === 10
        onTriggered: tabs.showRequested(10)
    }
}
