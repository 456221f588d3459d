// The Wallet's tabs, one per page of the section's body; a page whose view is not loaded
// has no tab. They stand in one row: those that do not fit the window wait in its More
// menu, in their order.
import QtQuick
import "../controls"

OverflowRow {
    id: tabs
    objectName: "walletTabs"

    // The page shown (a WalletPages.Page, as WalletPageBody.showing), and the pages offered.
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
        selected: tabs.showing === WalletPages.Accounts
        onTriggered: tabs.showRequested(WalletPages.Accounts)
    }
    OverflowEntry {
        name: "walletTabNetworks"
        text: qsTr("Networks")
        selected: tabs.showing === WalletPages.Networks
        onTriggered: tabs.showRequested(WalletPages.Networks)
    }
    OverflowEntry {
        name: "walletTabAssets"
        text: qsTr("Assets")
        selected: tabs.showing === WalletPages.Assets
        onTriggered: tabs.showRequested(WalletPages.Assets)
    }
    OverflowEntry {
        name: "walletTabTokens"
        shown: tabs.hasTokens
        text: qsTr("Tokens")
        selected: tabs.showing === WalletPages.TokenCatalogue
        onTriggered: tabs.showRequested(WalletPages.TokenCatalogue)
    }
    OverflowEntry {
        name: "walletTabTokenSettings"
        shown: tabs.hasTokens
        text: qsTr("Token settings")
        selected: tabs.showing === WalletPages.TokenSettings
        onTriggered: tabs.showRequested(WalletPages.TokenSettings)
    }
    OverflowEntry {
        name: "walletTabSend"
        shown: tabs.hasSend
        text: qsTr("Send")
        selected: tabs.showing === WalletPages.Send
        onTriggered: tabs.showRequested(WalletPages.Send)
    }
    OverflowEntry {
        name: "walletTabCollectibles"
        shown: tabs.hasCollectibles
        text: qsTr("Collectibles")
        selected: tabs.showing === WalletPages.Collectibles
        onTriggered: tabs.showRequested(WalletPages.Collectibles)
    }
    OverflowEntry {
        name: "walletTabActivity"
        shown: tabs.hasActivity
        text: qsTr("Activity")
        selected: tabs.showing === WalletPages.Activity
        onTriggered: tabs.showRequested(WalletPages.Activity)
    }
    OverflowEntry {
        name: "walletTabSavedAddresses"
        shown: tabs.hasSavedAddresses
        text: qsTr("Saved addresses")
        selected: tabs.showing === WalletPages.SavedAddresses
        onTriggered: tabs.showRequested(WalletPages.SavedAddresses)
    }
    OverflowEntry {
        name: "walletTabFollowing"
        shown: tabs.hasFollowing
        text: qsTr("Following")
        selected: tabs.showing === WalletPages.Following
        onTriggered: tabs.showRequested(WalletPages.Following)
    }
    OverflowEntry {
        name: "walletTabDapps"
        shown: tabs.hasDapps
        text: qsTr("Dapps")
        selected: tabs.showing === WalletPages.Dapps
        onTriggered: tabs.showRequested(WalletPages.Dapps)
    }
    OverflowEntry {
        name: "walletTabBuy"
        shown: tabs.hasBuy
        text: qsTr("Buy")
        selected: tabs.showing === WalletPages.Buy
        onTriggered: tabs.showRequested(WalletPages.Buy)
    }
}
