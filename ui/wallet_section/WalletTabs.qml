// The Wallet's tabs, one per page of the section's body; a page whose view is not loaded
// has no tab. The tabs wrap rather than widen the page in a narrow window.
import QtQuick
import "../controls"

Flow {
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

    spacing: Theme.spacing / 2
    Accessible.role: Accessible.PageTabList
    VButton {
        objectName: "walletTabAccounts"
        text: qsTr("Accounts")
        primary: tabs.showing === 0
        Accessible.role: Accessible.PageTab
        onClicked: tabs.showRequested(0)
    }
    VButton {
        objectName: "walletTabNetworks"
        text: qsTr("Networks")
        primary: tabs.showing === 1
        Accessible.role: Accessible.PageTab
        onClicked: tabs.showRequested(1)
    }
    VButton {
        objectName: "walletTabAssets"
        text: qsTr("Assets")
        primary: tabs.showing === 2
        Accessible.role: Accessible.PageTab
        onClicked: tabs.showRequested(2)
    }
    VButton {
        objectName: "walletTabTokens"
        visible: tabs.hasTokens
        text: qsTr("Tokens")
        primary: tabs.showing === 3
        Accessible.role: Accessible.PageTab
        onClicked: tabs.showRequested(3)
    }
    VButton {
        objectName: "walletTabTokenSettings"
        visible: tabs.hasTokens
        text: qsTr("Token settings")
        primary: tabs.showing === 4
        Accessible.role: Accessible.PageTab
        onClicked: tabs.showRequested(4)
    }
    VButton {
        objectName: "walletTabSend"
        visible: tabs.hasSend
        text: qsTr("Send")
        primary: tabs.showing === 5
        Accessible.role: Accessible.PageTab
        onClicked: tabs.showRequested(5)
    }
    VButton {
        objectName: "walletTabCollectibles"
        visible: tabs.hasCollectibles
        text: qsTr("Collectibles")
        primary: tabs.showing === 6
        Accessible.role: Accessible.PageTab
        onClicked: tabs.showRequested(6)
    }
    VButton {
        objectName: "walletTabActivity"
        visible: tabs.hasActivity
        text: qsTr("Activity")
        primary: tabs.showing === 7
        Accessible.role: Accessible.PageTab
        onClicked: tabs.showRequested(7)
    }
    VButton {
        objectName: "walletTabSavedAddresses"
        visible: tabs.hasSavedAddresses
        text: qsTr("Saved addresses")
        primary: tabs.showing === 8
        Accessible.role: Accessible.PageTab
        onClicked: tabs.showRequested(8)
    }
    VButton {
        objectName: "walletTabFollowing"
        visible: tabs.hasFollowing
        text: qsTr("Following")
        primary: tabs.showing === 9
        Accessible.role: Accessible.PageTab
        onClicked: tabs.showRequested(9)
    }
    VButton {
        objectName: "walletTabDapps"
        visible: tabs.hasDapps
        text: qsTr("Dapps")
        primary: tabs.showing === 11
        Accessible.role: Accessible.PageTab
        onClicked: tabs.showRequested(11)
    }
    VButton {
        objectName: "walletTabBuy"
        visible: tabs.hasBuy
        text: qsTr("Buy")
        primary: tabs.showing === 10
        Accessible.role: Accessible.PageTab
        onClicked: tabs.showRequested(10)
    }
}
